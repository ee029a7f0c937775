#pragma once

#include "core/async/Coordination.h"
#include "core/services/rtc/CallAudioRouteWriteQueue.h"
#include "core/services/rtc/RoomBackend.h"
#include "core/services/rtc/RtcBackends.h"
#include "core/services/rtc/RtcEventHandlers.h"
#include "core/services/rtc/RtcLocalMedia.h"
#include "core/services/rtc/RtcOperationChain.h"
#include "core/services/rtc/RtcParticipants.h"
#include "core/services/rtc/RtcTypes.h"

#include <QObject>

#include <vector>

namespace jorvex {

/// The system's real-time audio and video, one engine per call or meeting. It hides what runs beneath it,
/// lets one engine own a back end at a time, runs entering, leaving, renewing and releasing one after
/// another, bounds every wait, and ignores what the back end reports once its teardown has begun.
///
/// Who else is in the room:
/// - participants() lists the others that the engine follows, one entry per feed (RtcParticipant: feed,
///   rtc user id, publishing, audio and video flags), in the order they came. It follows at most
///   ChannelMediaOptions::maxParticipants - 1 of them, never the own client, and only valid feeds; others
///   wait for a free place. onParticipantsChanged tells of every change; onUserJoined and onUserOffline
///   still speak per user (the first and the last feed of an rtc user id).
/// - The audio of every followed participant is received and mixed. Their video is received and decoded
///   for all of them with ChannelMediaOptions::autoSubscribeVideo, otherwise only while a view shows it:
///   bindParticipantVideo(feed, viewId, shownSize) binds the feed's video to a view (VideoSurfaces id) at
///   the view's size in pixels, unbindParticipantVideo(feed) stops it; bindRemoteView(uid, viewId) binds
///   every feed of one user, for a call's single remote picture or a meeting's tile, and
///   unbindRemoteView(uid, viewId) unbinds that view only, so that a tile that replaces another keeps the
///   video whichever of the two bindings comes last.
/// - When receiving a participant fails, onSubscriptionFailed names them; retryParticipant(feed) tries
///   again.
class RtcEngine : public QObject {
    Q_OBJECT

public:
    /// Makes the back end that a media server's address names; tests put their own in its place.
    using BackendFactory = RtcBackendFactory;
    /// `prepare` readies what the back ends need ahead of a call; see prepareMedia().
    static void setBackendFactory(BackendFactory factory, std::function<void()> prepare = {});
    /// A call is about to start (one rings, say): what its engine will need starts loading now, in the
    /// background, instead of once the call is answered.
    static void prepareMedia();

    ~RtcEngine() override;

    /// Throws RtcError with "RTC App ID is invalid" or "another RTC session is already active", or when
    /// the App ID names a back end that this build does not have.
    void initialize(const RtcEngineContext& context);
    void registerEventHandler(const RtcEventHandlerPtr& handler) { handlers_.add(handler); }
    void unregisterEventHandler(const RtcEventHandlerPtr& handler) { handlers_.remove(handler); }

    Task<> joinChannel(QString channelName, ChannelMediaOptions options, QString token);
    Task<> leaveChannel();
    Task<> renewCredentials(QString privateMapKey, QString credential);
    Task<> release();

    void enableAudio() {}
    void enableLocalAudio() { local_.enableAudio(); }
    /// Muting goes through even while the engine ends; unmuting not.
    void muteLocalAudioStream(bool muted) { local_.muteAudio(muted); }
    void enableVideo() { local_.enableVideo(); }
    void disableVideo() { local_.disableVideo(); }
    void muteLocalVideoStream(bool muted) { local_.muteVideo(muted); }
    void setClientRole() {}
    void setAudioProfile() {}
    void switchCamera() { local_.switchCamera(); }
    void stopPreview() { local_.stopPreview(); }
    Task<> setCallCameraEnabled(bool enabled);

    void bindLocalView(int viewId) { local_.bindView(viewId); }
    void unbindLocalView(int viewId) { local_.unbindView(viewId); }
    void bindRemoteView(const QString& uid, int viewId, QSize shownSize = {})
    {
        participants_.bindRemoteView(uid, viewId, shownSize);
    }
    /// Only that view stops showing the user: a view that replaced it keeps the video.
    void unbindRemoteView(const QString& uid, int viewId) { participants_.unbindRemoteView(uid, viewId); }
    std::vector<RtcParticipant> participants() const { return participants_.participants(); }
    void bindParticipantVideo(qint64 feed, int viewId, QSize shownSize)
    {
        participants_.bindParticipantVideo(feed, viewId, shownSize);
    }
    void unbindParticipantVideo(qint64 feed) { participants_.unbindParticipantVideo(feed); }
    void retryParticipant(qint64 feed) { participants_.retryParticipant(feed); }

    // What callers may read.
    bool isInitialized() const { return initialized_; }
    bool isJoined() const { return joined_; }
    bool isReleased() const { return released_; }
    bool isTerminating() const { return terminating_; }
    bool isLocalAudioMuted() const { return local_.isAudioMuted(); }
    bool isVideoEnabled() const { return local_.isVideoEnabled(); }
    bool hasBackend() const { return backend_ != nullptr; }
    const QString& channelId() const { return channelId_; }
    const QString& userId() const { return userId_; }
    const QString& credential() const { return credential_; }
    qint64 sdkAppId() const { return sdkAppId_; }
    std::optional<int> localViewId() const { return local_.viewId(); }

    static RtcEngineOwnership& ownership();

private:
    friend std::unique_ptr<RtcEngine> createRtcEngine();
    RtcEngine() = default;

    Task<> serialize(std::function<Task<>()> step) { return operations_.then(std::move(step)); }
    Task<> joinStep(QString channelName, ChannelMediaOptions options, QString token);
    Task<> enterRoom();
    Task<> leaveStep();
    Task<bool> exitRoomAndWait();
    Task<> renewStep(QString privateMapKey, QString credential);
    Task<> limitRenewal(Task<> step);
    Task<> cameraStep(bool enabled);
    void releaseStep();
    void beginTermination();
    void stopLocalMedia();

    void listen();
    void onEnterRoom(qint64 result);
    void onExitRoom(int reason);
    RtcConnection connection() const { return {channelId_}; }
    template <class Callback, class... Arguments>
    void notify(Callback RtcEngineEventHandler::* callback, const Arguments&... arguments)
    {
        handlers_.notify(callback, arguments...);
    }
    void notifyState(ConnectionStateType state, ConnectionChangedReasonType reason);

    std::unique_ptr<RoomBackend> backend_;
    RtcEventHandlers handlers_;
    qint64 sdkAppId_ = 0;
    QString channelId_;
    QString userId_;
    QString credential_;
    QString privateMapKey_;
    int maxParticipants_ = defaultRoomCapacity;
    bool videoOnDemand_ = false;
    std::optional<int> lastEnterErrorCode_;
    QString lastEnterErrorMessage_;
    bool released_ = false;
    bool initialized_ = false;
    bool joined_ = false;
    bool joining_ = false;
    bool awaitingEnterResult_ = false;
    std::optional<Completer<>> exitCompleter_;
    std::optional<Completer<>> joinCompleter_;
    RtcOperationChain operations_;
    bool terminating_ = false;
    bool releaseRequested_ = false;
    RtcLocalMedia local_{backend_, *this};
    RtcParticipants participants_{backend_, *this, [this](const auto& each) {
                                      handlers_.forEach([&](auto& handler) { each(handler, connection()); });
                                  }};
};

/// A new engine, not yet initialised.
std::unique_ptr<RtcEngine> createRtcEngine();

} // namespace jorvex
