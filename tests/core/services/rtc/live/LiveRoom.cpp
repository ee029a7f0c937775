/*
 * Runs one engine as a participant in the tests and turns what its callbacks report into short
 * text lines, kept in order of arrival. The constructor fills the handler and registers the
 * picture sink; join() hands both to the engine and starts the entry, and enter() waits for that
 * to end. Pictures leave no line and are read from the sink instead.
 */
#include "LiveRoom.h"

#include "core/services/rtc/VideoSurfaces.h"

#include <QVideoFrame>

#include <cmath>

namespace jorvex {
namespace {

// The tests match these words, as in "state failed"; a value outside the five gives an empty
// string.
QString stateName(ConnectionStateType state)
{
    switch (state) {
    case ConnectionStateType::connectionStateDisconnected:
        return "disconnected";
    case ConnectionStateType::connectionStateConnecting:
        return "connecting";
    case ConnectionStateType::connectionStateConnected:
        return "connected";
    case ConnectionStateType::connectionStateReconnecting:
        return "reconnecting";
    case ConnectionStateType::connectionStateFailed:
        return "failed";
    }
    return {};
}

} // namespace

LiveParticipant::LiveParticipant(QString userId) : userId_(std::move(userId))
{
    handler_->onJoinChannelSuccess = [this](const RtcConnection&, int elapsed) {
        events_ << QString("joined %1").arg(elapsed);
    };
    handler_->onUserJoined = [this](const RtcConnection&, const QString& uid, int) {
        events_ << "user " + uid;
    };
    handler_->onUserOffline = [this](const RtcConnection&, const QString& uid, UserOfflineReasonType) {
        events_ << "offline " + uid;
    };
    // Any state but stopped reads as "on", so this line alone does not prove that a picture has
    // arrived.
    handler_->onRemoteVideoStateChanged = [this](const RtcConnection&, const QString& uid,
                                                 RemoteVideoState state, int, int) {
        events_ << QString("video %1 %2")
                       .arg(uid, state == RemoteVideoState::remoteVideoStateStopped ? "off" : "on");
    };
    handler_->onForcedExit = [this](const RtcConnection&, int reason) {
        events_ << QString("forced %1").arg(reason);
    };
    handler_->onError = [this](int code, const QString& message) {
        events_ << QString("error %1 %2").arg(code).arg(message);
    };
    handler_->onConnectionStateChanged = [this](const RtcConnection&, ConnectionStateType state,
                                                ConnectionChangedReasonType) {
        events_ << "state " + stateName(state);
    };
    // Leaves no line, so counting the "token" lines counts only the requests for fresh
    // credentials.
    handler_->onTokenPrivilegeWillExpire = [](const RtcConnection&, const QString&) {};
    handler_->onRequestToken = [this](const RtcConnection&) { events_ << "token"; };
    remoteView_ = VideoSurfaces::add(&remoteSink_);
}

LiveParticipant::~LiveParticipant()
{
    // The registry holds a pointer to a member, so it has to be withdrawn before the members are
    // destroyed.
    VideoSurfaces::remove(remoteView_);
}

Task<> LiveParticipant::join(RoomPass pass, bool video, bool videoOnDemand)
{
    engine_->initialize({.appId = "jorvex-media", .mediaServer = pass.server});
    engine_->registerEventHandler(handler_);
    // A view chosen before the engine had a backend was only remembered, and is bound here ahead
    // of the entry.
    if (!watched_.isEmpty())
        engine_->bindRemoteView(watched_, remoteView_, watchedSize_);
    engine_->enableAudio();
    if (video)
        engine_->enableVideo();
    // With videoOnDemand the own camera is still published, but remote video is not subscribed to
    // by itself; watchFeed() asks for it.
    co_await engine_->joinChannel(pass.room,
                                  {.autoSubscribeAudio = true,
                                   .autoSubscribeVideo = video && !videoOnDemand,
                                   .publishMicrophoneTrack = true,
                                   .publishCameraTrack = video,
                                   .rtcUserId = userId_,
                                   .privateMapKey = pass.pin},
                                  pass.token);
}

void LiveParticipant::enter(RoomPass pass, bool video, bool videoOnDemand)
{
    const auto joined = join(std::move(pass), video, videoOnDemand);
    if (!waitUntil([&] { return joined.isDone(); }, entryWait))
        throw std::runtime_error("the entry never ended");
    // Rethrows what made the entry fail, so a refusal reaches the test as its own error, unlike
    // the timeout above.
    joined.result();
}

bool LiveParticipant::heard(const QString& prefix) const
{
    // Searches all lines since construction, so an old one matches too. The prefix "error -1 "
    // with its final space finds code -1 but not -1001.
    return std::any_of(events_.begin(), events_.end(),
                       [&](const QString& line) { return line.startsWith(prefix); });
}

void LiveParticipant::watchRemote(const QString& userId, QSize size)
{
    watched_ = userId;
    watchedSize_ = size;
    if (engine_->hasBackend())
        engine_->bindRemoteView(userId, remoteView_, size);
}

void LiveParticipant::watchFeed(qint64 feed, QSize size)
{
    engine_->bindParticipantVideo(feed, remoteView_, size);
}

QImage LiveParticipant::lastRemotePicture() const
{
    auto frame = remoteSink_.videoFrame();
    // Before the first frame this is a null image.
    return frame.isValid() ? frame.toImage() : QImage();
}

} // namespace jorvex
