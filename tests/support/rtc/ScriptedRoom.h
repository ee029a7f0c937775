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
    void muteLocalAudio(bool muted) override { calls << QString("muteAudio %1").arg(muted); }
    void startLocalPreview(bool, std::optional<int> viewId) override
    {
        calls << QString("preview %1").arg(viewId ? QString::number(*viewId) : "none");
    }
    void stopLocalPreview() override { calls << "stopPreview"; }
    void muteLocalVideo(bool muted) override { calls << QString("muteVideo %1").arg(muted); }
    void startRemoteView(const QString& userId, int viewId) override
    {
        calls << QString("remote %1 %2").arg(userId).arg(viewId);
    }
    void stopRemoteView(const QString& userId) override { calls << "stopRemote " + userId; }

    const Listener& listener() const { return listener_; }

    EnterParams entered;
    QStringList calls;

private:
    Listener listener_;
};

} // namespace jorvex
