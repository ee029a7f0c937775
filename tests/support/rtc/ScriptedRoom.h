/*
 * Records each request from the engine as one line of words in `calls`, in the order of arrival,
 * and does nothing else with it. No event follows by itself: reports to the engine go through the
 * listener that setListener stored, which a test fetches with listener(). The participants are
 * whatever the test has put into `others`.
 */
#pragma once

#include "core/services/rtc/RoomBackend.h"

#include <QStringList>

namespace jorvex {

/// A back end that records what the engine asks of it, and reports whatever a test makes it report.
class ScriptedRoom : public RoomBackend {
public:
    void setListener(Listener listener) override { listener_ = std::move(listener); }
    void enterRoom(const EnterParams& params) override
    {
        entered = params;
        calls << "enter";
    }
    void exitRoom() override { calls << "exit"; }
    void renewToken(const QString& token, const QString& pin) override
    {
        calls << "renew " + token + " " + pin;
    }
    void startLocalAudio() override { calls << "startAudio"; }
    void stopLocalAudio() override { calls << "stopAudio"; }
    // The bool is formatted as a number: muting logs "muteAudio 1", unmuting "muteAudio 0".
    void muteLocalAudio(bool muted) override { calls << QString("muteAudio %1").arg(muted); }
    void startLocalPreview(bool, std::optional<int> viewId) override
    {
        // View 7 logs "preview 7". "none" is not a number, so lastBoundView passes over it to an
        // earlier binding.
        calls << QString("preview %1").arg(viewId ? QString::number(*viewId) : "none");
    }
    void stopLocalPreview() override { calls << "stopPreview"; }
    void muteLocalVideo(bool muted) override { calls << QString("muteVideo %1").arg(muted); }
    void switchCamera() override { calls << "switchCamera"; }
    void startRemoteView(const QString& userId, int viewId, QSize size) override
    {
        calls << QString("remote %1 %2").arg(userId).arg(viewId);
        // The size has a line of its own, so that "remote <user> <view>" keeps the word count that
        // lastBoundView checks.
        if (size.isValid())
            calls << QString("remote size %1 %2x%3").arg(userId).arg(size.width()).arg(size.height());
    }
    void stopRemoteView(const QString& userId, int viewId) override
    {
        calls << QString("stopRemote %1 %2").arg(userId).arg(viewId);
    }
    std::vector<RtcParticipant> participants() const override { return others; }
    void startParticipantView(qint64 feed, int viewId, QSize size) override
    {
        calls << QString("feed %1 %2 %3x%4").arg(feed).arg(viewId).arg(size.width()).arg(size.height());
    }
    void stopParticipantView(qint64 feed) override { calls << QString("stopFeed %1").arg(feed); }
    void retryParticipant(qint64 feed) override { calls << QString("retry %1").arg(feed); }

    const Listener& listener() const { return listener_; }

    // Holds the parameters of the latest enterRoom only.
    EnterParams entered;
    QStringList calls;
    std::vector<RtcParticipant> others;

private:
    Listener listener_;
};

} // namespace jorvex
