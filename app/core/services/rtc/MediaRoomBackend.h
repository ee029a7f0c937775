#pragma once

#include "core/async/Task.h"
#include "core/services/rtc/FeedSubscriptions.h"
#include "core/services/rtc/MediaStack.h"
#include "core/services/rtc/PeerMedia.h"
#include "core/services/rtc/RoomBackend.h"
#include "core/services/rtc/RoomDevices.h"
#include "core/services/rtc/RoomPublisher.h"
#include "core/services/rtc/RoomRoster.h"
#include "core/services/rtc/RoomSignalling.h"

#include <QElapsedTimer>

namespace jorvex {

/// The engine's own back end: a room of the media server's room plug-in, with one WebRTC peer that
/// publishes the own microphone and camera and one that subscribes to each remote publisher. The media
/// libraries are loaded when the first back end is made.
class MediaRoomBackend : public QObject, public RoomBackend {
    Q_OBJECT

public:
    MediaRoomBackend(QUrl server, rtc::MediaSources sources);
    ~MediaRoomBackend() override;

    void setListener(Listener listener) override { listener_ = std::move(listener); }
    void enterRoom(const EnterParams& params) override;
    void exitRoom() override;
    void renewToken(const QString& token, const QString& privateMapKey) override;

    void startLocalAudio() override { devices_.setMicrophoneOpen(true); }
    void stopLocalAudio() override { devices_.setMicrophoneOpen(false); }
    void muteLocalAudio(bool muted) override { devices_.setMicrophoneMuted(muted); }
    void startLocalPreview(bool frontCamera, std::optional<int> viewId) override;
    void switchCamera() override { devices_.switchCamera(); }
    void stopLocalPreview() override { devices_.setCameraOpen(false); }
    void muteLocalVideo(bool muted) override;
    void startRemoteView(const QString& userId, int viewId, QSize shownSize) override;
    void stopRemoteView(const QString& userId, int viewId) override;
    std::vector<RtcParticipant> participants() const override { return roster_.participants(); }
    void startParticipantView(qint64 feed, int viewId, QSize shownSize) override;
    void stopParticipantView(qint64 feed) override;
    void retryParticipant(qint64 feed) override;

    /// Whether the microphone or the camera is capturing; for tests.
    bool isCapturing() const { return devices_.isCapturing(); }

private:
    enum class Phase { idle, entering, inRoom, reconnecting, leaving };

    Task<> enter(EnterParams params);
    void connectSignalling();
    void joinAsPublisher();
    void onPublisherEvent(const QJsonObject& message);
    void onRoomEvent(const QJsonObject& data);
    void apply(const RoomRoster::Outcome& outcome);
    void syncSubscriptions();
    void onAnswerUnusable(const QString& reason);
    void onLost();
    void onDeviceFailed(const QString& device, const QString& reason);
    void failEntry(int code, const QString& message);
    void finishExit(int reason);
    void dropPeers();
    void closeDevices();
    void report(std::function<void(const Listener&)> call);
    void reportRemote(std::function<void(const Listener&)> call);
    rtc::IceSettings iceSettings() const;

    QUrl server_;
    Listener listener_;
    EnterParams params_;
    Phase phase_ = Phase::idle;
    RoomSignalling signalling_;
    RoomDevices devices_;
    qint64 publisherHandle_ = 0;
    RoomPublisher publisher_;
    qint64 privateId_ = 0;
    RoomRoster roster_;
    FeedSubscriptions feeds_;
    /// What was heard of the others while the own entry was still going on.
    std::vector<std::function<void(const Listener&)>> heldRemoteReports_;
    QElapsedTimer entryStarted_;
    Timer reconnect_;
    Timer exitDeadline_;
    bool entered_ = false;
};

} // namespace jorvex
