#include "domain/meeting/MeetingMediaSession.h"

#include "core/async/Await.h"
#include "core/i18n/AppLanguage.h"
#include "core/network/ServerMessages.h"
#include "core/utils/Log.h"

#include <QPointer>

namespace jorvex {
namespace {

constexpr Duration heartbeatPeriod = 15s;
constexpr Duration giveUpLeaveLimit = 5s;

QString missingParameters()
{
    return pickText("音视频参数缺失，请稍后重试", "音訊與視訊參數缺失，請稍後重試",
                    "Audio/video parameters are missing. Please try again later.");
}

QString engineFailed()
{
    return pickText("音视频引擎初始化失败", "音訊與視訊引擎初始化失敗",
                    "Failed to initialize the audio/video engine.");
}

} // namespace

const Provider<MeetingMediaSession> meetingMediaSessionProvider{
    Lifetime::account,
    [] { return std::make_unique<MeetingMediaSession>(meetingServiceProvider(), meetingSessionProvider()); }};

std::optional<MeetingJoinResult> normalizeMeetingJoinData(const MeetingJoinResult& result,
                                                          const std::optional<MeetingDetail>& detail)
{
    auto normalized = result;
    normalized.sdkAppId = result.sdkAppId.trimmed();
    normalized.channelName = result.channelName.trimmed();
    if (normalized.channelName.isEmpty() && detail)
        normalized.channelName = detail->channelName.trimmed();
    normalized.userSig = result.userSig.trimmed();
    normalized.privateMapKey = result.privateMapKey.trimmed();
    normalized.rtcUserId = result.rtcUserId.trimmed();
    if (normalized.sdkAppId.isEmpty() || normalized.channelName.isEmpty() || normalized.rtcUserId.isEmpty() ||
        normalized.userSig.isEmpty())
        return std::nullopt;
    const auto type = result.meetingType.trimmed().toLower();
    const bool voice =
        type == "voice" || (type.isEmpty() && detail && detail->meetingType.trimmed().toLower() == "voice");
    normalized.meetingType = voice ? "voice" : "video";
    normalized.approvalRequired = false;
    return normalized;
}

MeetingMediaSession::MeetingMediaSession(MeetingService& meetings, MeetingSessionService& session)
    : meetings_(meetings), session_(session)
{
}

MeetingMediaSession::~MeetingMediaSession()
{
    heartbeat_.stop();
    // The engine stops its media as it goes, and the account's end is no time to wait for the room.
    if (engine_)
        engine_->unregisterEventHandler(handler_);
}

std::vector<RtcParticipant> MeetingMediaSession::participants() const
{
    return engine_ ? engine_->participants() : std::vector<RtcParticipant>{};
}

Task<> MeetingMediaSession::follow(QString meetingId)
{
    if (meetingId == meetingId_)
        co_return;
    co_await teardown();
    meetingId_ = meetingId;
    detail_.reset();
    givenUp_ = audioMuted_ = videoMuted_ = hostMutedAudio_ = hostMutedVideo_ = false;
    moderationRevision_ = 0;
    emit changed();
}

Task<> MeetingMediaSession::syncByDetail(MeetingDetail detail, bool joining)
{
    if (detail.meetingId != meetingId_)
        co_return;
    detail_ = detail;
    if (givenUp_ || (joining && detail.isActive()))
        co_return;
    const auto self = session_.state();
    const bool joined = detail.isActive() && self.meetingId == meetingId_ && self.isJoined;
    if (joined) {
        wanted_ = true;
        if (!isBusy())
            co_await joinByToken(generation_);
        co_return;
    }
    wanted_ = false;
    status_.clear();
    emit changed();
    if (isBusy() || engine_)
        co_await teardown();
}

Task<> MeetingMediaSession::joinByToken(int generation)
{
    const auto meetingId = meetingId_;
    if (tearingDown_)
        co_return;
    const auto reply = co_await meetings_.getMeetingToken(meetingId);
    // The wait may have seen a leave, a teardown or another meeting: a late token starts nothing.
    if (stale(generation, meetingId) || !wanted_)
        co_return;
    if (!reply.isSuccess() || !reply.data) {
        logLine("Meeting") << "get token failed:" << reply.message;
        connecting_ = false;
        status_ = localizeServerMessage(reply.message,
                                        {"音视频凭证获取失败，正在重试", "音訊與視訊憑證取得失敗，正在重試",
                                         "Failed to get audio/video credentials. Retrying."});
        emit changed();
        co_return;
    }
    co_await join(*reply.data);
}

Task<MeetingJoinOutcome> MeetingMediaSession::join(MeetingJoinResult grant)
{
    if (joinInFlight_ || tearingDown_)
        co_return MeetingJoinOutcome::deferred;
    const auto meetingId = meetingId_;
    const auto generation = generation_;
    const auto normalized = normalizeMeetingJoinData(grant, detail_);
    if (!normalized) {
        connecting_ = false;
        status_ = missingParameters();
        emit changed();
        co_await giveUp(status_);
        co_return MeetingJoinOutcome::failed;
    }
    joinInFlight_ = wanted_ = connecting_ = true;
    meetingType_ = normalized->meetingType;
    emit changed();

    std::exception_ptr failure;
    try {
        const bool made = co_await ensureEngine(normalized->sdkAppId, normalized->mediaServer);
        if (stale(generation, meetingId) || !wanted_) {
            joinInFlight_ = false;
            co_return MeetingJoinOutcome::deferred;
        }
        if (!made) {
            joinInFlight_ = connecting_ = false;
            status_ = engineFailed();
            emit changed();
            co_await giveUp(status_);
            co_return MeetingJoinOutcome::failed;
        }
        channel_ = normalized->channelName;
        const bool video = meetingType_ == "video";
        videoMuted_ = !video || videoMuted_ || hostMutedVideo_;
        audioMuted_ = audioMuted_ || hostMutedAudio_;
        engine_->enableAudio();
        engine_->enableLocalAudio();
        engine_->setAudioProfile();
        engine_->setClientRole();
        if (video) {
            engine_->enableVideo();
            engine_->muteLocalVideoStream(videoMuted_);
        } else {
            engine_->disableVideo();
        }
        const auto capacity = normalized->maxParticipants > 0           ? int(normalized->maxParticipants)
                              : detail_ && detail_->maxParticipants > 0 ? int(detail_->maxParticipants)
                                                                        : defaultRoomCapacity;
        co_await engine_->joinChannel(channel_,
                                      {.autoSubscribeAudio = true,
                                       .autoSubscribeVideo = false,
                                       .publishMicrophoneTrack = !audioMuted_,
                                       .publishCameraTrack = video && !videoMuted_,
                                       .rtcUserId = normalized->rtcUserId,
                                       .privateMapKey = normalized->privateMapKey,
                                       .maxParticipants = capacity},
                                      normalized->userSig);
    } catch (const std::exception& error) {
        logLine("Meeting") << "join rtc error:" << error.what();
        failure = std::current_exception();
    }
    joinInFlight_ = false;
    if (stale(generation, meetingId))
        co_return MeetingJoinOutcome::deferred;
    if (failure) {
        connecting_ = false;
        emit changed();
        co_await giveUp({});
        co_return MeetingJoinOutcome::failed;
    }
    // A mute that the host ordered while the room was being entered holds from the first packet on.
    applyMutesToEngine();
    status_.clear();
    emit changed();
    co_return connected_ ? MeetingJoinOutcome::connected : MeetingJoinOutcome::connecting;
}

Task<bool> MeetingMediaSession::ensureEngine(QString appId, QUrl mediaServer)
{
    if (engine_)
        co_return true;
    if (appId.isEmpty())
        co_return false;
    auto engine = createRtcEngine();
    bool started = true;
    try {
        engine->initialize({.appId = appId, .mediaServer = mediaServer});
    } catch (const RtcError& error) {
        // Among others, a call that holds the process's one engine.
        logLine("Meeting") << "engine start failed:" << error.what();
        started = false;
    }
    if (!started) {
        co_await engine->release();
        co_return false;
    }
    engine_ = std::move(engine);
    handler_ = makeHandler();
    engine_->registerEventHandler(handler_);
    emit engineChanged();
    co_return true;
}

RtcEventHandlerPtr MeetingMediaSession::makeHandler()
{
    auto handler = std::make_shared<RtcEngineEventHandler>();
    const QPointer self(this);
    handler->onJoinChannelSuccess = [self](const RtcConnection&, int) {
        if (self)
            self->onConnected();
    };
    handler->onUserJoined = [self](const RtcConnection&, const QString&, int) {
        if (self)
            emit self->changed();
    };
    handler->onUserOffline = [self](const RtcConnection&, const QString&, UserOfflineReasonType) {
        if (self)
            emit self->changed();
    };
    handler->onParticipantsChanged = [self](const RtcConnection&) {
        if (self)
            emit self->changed();
    };
    handler->onLeaveChannel = [self](const RtcConnection&, const RtcStats&) {
        if (!self)
            return;
        self->connected_ = self->connecting_ = false;
        emit self->changed();
    };
    handler->onForcedExit = [self](const RtcConnection&, int reason) {
        if (!self || self->tearingDown_)
            return;
        self->wanted_ = false;
        self->session_.clear();
        self->status_ = reason == 1 ? pickText("你已被移出音视频会议", "你已被移出音訊與視訊會議",
                                               "You were removed from the audio/video meeting.")
                                    : pickText("音视频会议已结束", "音訊與視訊會議已結束",
                                               "The audio/video meeting has ended.");
        self->teardown();
    };
    handler->onError = [](int code, const QString& message) {
        logLine("Meeting") << "engine error:" << code << "-" << message;
    };
    handler->onConnectionStateChanged = [self](const RtcConnection&, ConnectionStateType state,
                                               ConnectionChangedReasonType) {
        if (!self)
            return;
        if (state == ConnectionStateType::connectionStateConnected)
            self->onConnected();
        else if (state == ConnectionStateType::connectionStateDisconnected ||
                 state == ConnectionStateType::connectionStateFailed)
            self->onLost();
    };
    return handler;
}

void MeetingMediaSession::onConnected()
{
    connected_ = true;
    connecting_ = false;
    status_.clear();
    applyMutesToEngine();
    startHeartbeat();
    emit changed();
}

void MeetingMediaSession::onLost()
{
    if (!wanted_ || tearingDown_)
        return;
    connected_ = false;
    heartbeat_.stop();
    status_ = pickText("网络波动，音视频重连中", "網路波動，音訊與視訊重新連線中",
                       "Network unstable. Reconnecting audio and video.");
    emit changed();
}

void MeetingMediaSession::applyMutesToEngine()
{
    if (!engine_)
        return;
    if (audioMuted_)
        engine_->muteLocalAudioStream(true);
    if (meetingType_ == "video" && videoMuted_)
        engine_->muteLocalVideoStream(true);
}

void MeetingMediaSession::applyHostMute(bool audio, bool video, qint64 revision)
{
    if (revision >= 1 && moderationRevision_ >= revision)
        return;
    moderationRevision_ = std::max(moderationRevision_, revision);
    hostMutedAudio_ = audio;
    hostMutedVideo_ = video;
    // Lifting a mute leaves the own switch off: the user turns it on again.
    audioMuted_ = audioMuted_ || audio;
    if (meetingType_ == "video")
        videoMuted_ = videoMuted_ || video;
    applyMutesToEngine();
    emit changed();
}

bool MeetingMediaSession::setAudioMuted(bool muted, bool isHost)
{
    if (!muted && hostMutedAudio_ && !isHost)
        return false;
    audioMuted_ = muted;
    if (engine_)
        engine_->muteLocalAudioStream(muted);
    emit changed();
    return true;
}

bool MeetingMediaSession::setVideoMuted(bool muted, bool isHost)
{
    if (meetingType_ != "video" || (!muted && hostMutedVideo_ && !isHost))
        return false;
    videoMuted_ = muted;
    if (engine_)
        engine_->muteLocalVideoStream(muted);
    emit changed();
    return true;
}

void MeetingMediaSession::startHeartbeat()
{
    if (heartbeat_.isActive())
        return;
    heartbeatFailures_ = 0;
    heartbeat_.every(heartbeatPeriod, [this] { beat(); });
}

Task<> MeetingMediaSession::beat()
{
    if (heartbeatInFlight_ || !connected_ || tearingDown_)
        co_return;
    heartbeatInFlight_ = true;
    const auto reply = co_await meetings_.heartbeatMeeting(meetingId_);
    heartbeatInFlight_ = false;
    heartbeatFailures_ = reply.isSuccess() ? 0 : heartbeatFailures_ + 1;
    if (!reply.isSuccess())
        logLine("Meeting") << "heartbeat failed:" << reply.message;
}

Task<> MeetingMediaSession::giveUp(QString reason)
{
    if (tearingDown_ || givenUp_)
        co_return;
    const auto meetingId = meetingId_;
    givenUp_ = true;
    wanted_ = false;
    co_await teardown();
    const auto left =
        co_await withDeadline(giveUpLeaveLimit, meetings_.leaveMeeting(meetingId, "rtc_join_failed"));
    const bool confirmed = left && left->isSuccess();
    if (!left)
        logLine("Meeting") << "compensate RTC join failure error: timed out";
    if (meetingId != meetingId_)
        co_return;
    session_.clear();
    const auto line =
        confirmed ? pickText("音视频连接失败，已退出会议，请重试", "音訊與視訊連線失敗，已退出會議，請重試",
                             "Audio/video connection failed. You left the meeting; please retry.")
                  : pickText("音视频未接通，服务器未确认退出，请重试。",
                             "音訊與視訊未連通，伺服器尚未確認退出，請重試。",
                             "Media did not connect; the server has not confirmed leaving. Please retry.");
    status_ = reason.isEmpty() ? line : reason + '\n' + line;
    emit changed();
}

Task<> MeetingMediaSession::teardown()
{
    if (tearingDown_)
        co_return;
    tearingDown_ = true;
    ++generation_;
    heartbeat_.stop();
    wanted_ = false;
    auto engine = std::move(engine_);
    auto handler = std::move(handler_);
    if (engine) {
        emit engineChanged();
        engine->unregisterEventHandler(handler);
        try {
            co_await engine->leaveChannel();
        } catch (const std::exception& error) {
            logLine("Meeting") << "leave RTC room error:" << error.what();
        }
        engine->stopPreview();
        try {
            co_await engine->release();
        } catch (const std::exception& error) {
            logLine("Meeting") << "release RTC engine error:" << error.what();
        }
    }
    channel_.clear();
    connected_ = connecting_ = joinInFlight_ = false;
    tearingDown_ = false;
    emit changed();
}

} // namespace jorvex
