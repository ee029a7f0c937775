#pragma once

#include "core/async/Task.h"
#include "core/services/rtc/PeerMedia.h"
#include "core/services/rtc/RoomBackend.h"
#include "core/services/rtc/RoomRoster.h"
#include "core/services/rtc/RoomSignalling.h"

#include <QElapsedTimer>

#include <map>

namespace jorvex {

/// Where a process's calls take their sound and pictures from, unless told otherwise: the system's
/// devices, or what JORVEX_MICROPHONE, JORVEX_CAMERA and JORVEX_SPEAKER name ("tone:440",
/// "pattern:smpte", a sound server's source or sink).
rtc::MediaSources defaultMediaSources();

/// Starts loading the media libraries and making what the first call needs, on a thread of the pool,
/// so that a call that is about to start finds them ready. Only the first call in a process does anything.
void prepareMediaStack();

/// Lets go of peers and then the devices that they were made from: each is detached at once, on this
/// thread, and stopped and destroyed on the one thread that tears media down.
void retire(std::vector<std::unique_ptr<rtc::MediaPeer>> peers, std::unique_ptr<rtc::MediaDevices> devices);
/// How many teardowns have not finished yet; for tests and for the end of the process.
std::atomic<int>& pendingTeardowns();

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

    void startLocalAudio() override;
    void stopLocalAudio() override;
    void muteLocalAudio(bool muted) override;
    void startLocalPreview(bool frontCamera, std::optional<int> viewId) override;
    void stopLocalPreview() override;
    void muteLocalVideo(bool muted) override;
    void startRemoteView(const QString& userId, int viewId) override;
    void stopRemoteView(const QString& userId) override;
    std::vector<RtcParticipant> participants() const override { return roster_.participants(); }
    void startParticipantView(qint64 feed, int viewId, QSize shownSize) override;
    void stopParticipantView(qint64 feed) override;
    void retryParticipant(qint64 feed) override;

    /// Whether the microphone or the camera is capturing; for tests.
    bool isCapturing() const;

private:
    enum class Phase { idle, entering, inRoom, reconnecting, leaving };

    /// What receives one feed's streams.
    struct Subscription {
        /// -1 while it is being attached.
        qint64 handle = 0;
        std::unique_ptr<rtc::MediaPeer> peer;
        QString videoMid;
        /// Whether the media server was last asked to send the video; it does at first.
        bool videoSent = true;
        bool started = false;
        bool failed = false;
    };
    struct FeedView {
        int viewId = 0;
        QSize size;
    };

    Task<> enter(EnterParams params);
    void connectSignalling();
    void joinAsPublisher();
    void publish();
    void sendOffer(const QString& sdp);
    void applyVideoSending();
    void onPublisherEvent(const QJsonObject& message);
    void onRoomEvent(const QJsonObject& data);
    void apply(const RoomRoster::Outcome& outcome);
    void syncSubscriptions();
    void subscribe(qint64 feed);
    void unsubscribe(qint64 feed);
    void failSubscription(qint64 feed, const QString& reason);
    void onSubscriberEvent(qint64 feed, const QJsonObject& message);
    void applyRemoteVideo(qint64 feed);
    bool wantsVideo(qint64 feed) const;
    QString userOf(qint64 feed) const;
    void onAnswerUnusable(const QString& reason);
    void onLost();
    void failEntry(int code, const QString& message);
    void finishExit(int reason);
    void dropPeers();
    void closeDevices();
    void report(std::function<void(const Listener&)> call);
    void reportRemote(std::function<void(const Listener&)> call);
    rtc::IceSettings iceSettings() const;

    QUrl server_;
    rtc::MediaSources sources_;
    Listener listener_;
    EnterParams params_;
    Phase phase_ = Phase::idle;
    RoomSignalling signalling_;
    std::unique_ptr<rtc::MediaDevices> devices_;
    std::unique_ptr<rtc::MediaPeer> publisher_;
    qint64 publisherHandle_ = 0;
    qint64 privateId_ = 0;
    RoomRoster roster_;
    std::map<qint64, Subscription> subscriptions_;
    std::map<qint64, FeedView> feedViews_;
    /// What was heard of the others while the own entry was still going on.
    std::vector<std::function<void(const Listener&)>> heldRemoteReports_;
    QHash<QString, int> remoteViews_;
    QElapsedTimer entryStarted_;
    Timer reconnect_;
    Timer exitDeadline_;
    bool entered_ = false;
    bool microphoneWanted_ = false;
    bool microphoneMuted_ = false;
    bool cameraWanted_ = false;
    std::optional<int> previewViewId_;
    bool videoSendingWanted_ = true;
    bool videoSendingSent_ = true;
    bool negotiating_ = false;
};

} // namespace jorvex
