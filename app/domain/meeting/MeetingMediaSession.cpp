#include "domain/meeting/MeetingMediaSession.h"

#include "core/async/Await.h"
#include "core/i18n/AppLanguage.h"
#include "core/network/ServerMessages.h"
#include "core/utils/Log.h"

#include <QPointer>

namespace jorvex {
namespace {

constexpr Duration giveUpLeaveLimit = 5s;

QString missingParameters()
{
    return pickText("音视频参数缺失，请稍后重试", "音訊與視訊參數缺失，請稍後重試",
                    "Audio/video parameters are missing. Please try again later.");
}

} // namespace

const Provider<MeetingMediaSession> meetingMediaSessionProvider{
    Lifetime::account, [] {
        return std::make_unique<MeetingMediaSession>(meetingServiceProvider(), meetingSessionProvider(),
                                                     appLifecycleProvider(), webSocketServiceProvider(),
                                                     authServiceProvider());
    }};

MeetingMediaSession::MeetingMediaSession(MeetingService& meetings, MeetingSessionService& session,
                                         AppLifecycle& lifecycle, WebSocketService& socket,
                                         const AuthService& auth)
    : meetings_(meetings), session_(session), lifecycle_(lifecycle), auth_(auth)
{
    rtc_.engineChanged = [this] { emit engineChanged(); };
    connect(&lifecycle_, &AppLifecycle::stateChanged, this, [this] { upkeep_.resumeDeferredIfReady(); });
    socket.registerHandler("meeting_member_muted", this,
                           [this](const Json& frame) { onMemberMuted(meetingEventPayload(frame)); });
    socket.registerHandler("meeting_member_kicked", this,
                           [this](const Json& frame) { onMemberKicked(meetingEventPayload(frame)); });
    socket.registerHandler("meeting_host_changed", this,
                           [this](const Json& frame) { onHostChanged(meetingEventPayload(frame)); });
    // The others would otherwise see the user in the meeting until the lease lapses.
    lifecycle_.addQuitStep(this, [this] { return leaveBeforeQuit(); });
}

std::optional<Task<>> MeetingMediaSession::leaveBeforeQuit()
{
    const bool listed = session_.isCurrent(meetingId_) && session_.state().isJoined;
    if (meetingId_.isEmpty() || (!listed && !holdsMedia()))
        return std::nullopt;
    return leaveNow(meetingId_);
}

MeetingMediaSession::Departure MeetingMediaSession::depart(const QString& meetingId)
{
    if (meetingId.isEmpty() || meetingId != meetingId_)
        return {};
    departures_[++lastDeparture_] = rtc_.generation();
    return {*this, lastDeparture_};
}

Task<> MeetingMediaSession::leaveNow(QString meetingId)
{
    const auto departure = depart(meetingId);
    const auto reply = co_await meetings_.leaveMeeting(meetingId);
    if (!reply.isSuccess())
        logLine("Meeting") << "leave before quitting failed:" << reply.message;
    if (meetingId == meetingId_)
        co_await teardown();
}

// The engine session lets go of the engine as it goes, without waiting for the room.
MeetingMediaSession::~MeetingMediaSession() = default;

std::vector<RtcParticipant> MeetingMediaSession::participants() const
{
    return engine() ? engine()->participants() : std::vector<RtcParticipant>{};
}

QStringList MeetingMediaSession::unreceivedUsers() const
{
    QStringList users;
    for (const auto& participant : participants())
        if (const auto failed = unreceived_.find(participant.feed);
            failed != unreceived_.end() && !users.contains(failed->second))
            users << failed->second;
    return users;
}

void MeetingMediaSession::noteUnreceived(const QString& userId, qint64 feed)
{
    logLine("Meeting") << "cannot receive" << userId << "on feed" << feed;
    // Feeds that are gone from the room are forgotten on the way.
    const auto present = participants();
    std::erase_if(unreceived_, [&](const auto& entry) {
        return std::ranges::none_of(present, [&](const auto& one) { return one.feed == entry.first; });
    });
    unreceived_[feed] = userId;
    emit changed();
}

Task<> MeetingMediaSession::follow(QString meetingId)
{
    if (meetingId == meetingId_)
        co_return;
    co_await teardown();
    meetingId_ = meetingId;
    detail_.reset();
    givenUp_ = false;
    // A leave of the meeting before still under way takes the user out of no room of this one.
    departures_.clear();
    mutes_.reset();
    rtc_.resetReconnects();
    emit changed();
}

Task<> MeetingMediaSession::syncByDetail(MeetingDetail detail, bool joining)
{
    if (detail.meetingId != meetingId_)
        co_return;
    detail_ = detail;
    if (givenUp_ || (joining && detail.isActive()))
        co_return;
    const auto& standing = session_.state();
    if (detail.isActive() && standing.meetingId == meetingId_ && standing.isJoined) {
        wanted_ = true;
        // The engine of a leave is still being let go of, which on a busy machine takes a while: the
        // entry follows once it is gone. Were it dropped here, a member let in again just after leaving
        // would stay out of the room, since nothing else enters it after that teardown.
        if (rtc_.isTearingDown()) {
            entryAfterTeardown_ = true;
            co_return;
        }
        // A join on its way, or a lost link in its grace or waiting to reconnect, has media in hand: a
        // second entry on top of it would at best enter twice, and with the link down fail and give the
        // meeting up.
        if (!isBusy() && !isRecovering())
            co_await joinByToken();
        co_return;
    }
    wanted_ = false;
    entryAfterTeardown_ = false;
    rtc_.cancelReconnect();
    status_ = {};
    emit changed();
    if (isBusy() || engine())
        co_await teardown();
}

Task<> MeetingMediaSession::joinByToken()
{
    if (rtc_.isTearingDown())
        co_return;
    const auto meetingId = meetingId_;
    const auto generation = rtc_.generation();
    const auto reply = co_await meetings_.getMeetingToken(meetingId);
    // The wait may have seen a leave, a teardown or another meeting: a late token starts nothing.
    if (!current(generation, meetingId) || upkeep_.deferWhileBackgrounded())
        co_return;
    if (!reply.isSuccess() || !reply.data) {
        logLine("Meeting") << "get token failed:" << reply.message;
        connecting_ = false;
        status_ = [message = reply.message] {
            return localizeServerMessage(message,
                                         {"音视频凭证获取失败，正在重试", "音訊與視訊憑證取得失敗，正在重試",
                                          "Failed to get audio/video credentials. Retrying."});
        };
        emit changed();
        upkeep_.scheduleReconnect();
        co_return;
    }
    if (!normalizeMeetingJoinData(*reply.data, detail_)) {
        connecting_ = false;
        status_ = missingParameters;
        emit changed();
        upkeep_.scheduleReconnect();
        co_return;
    }
    co_await join(*reply.data);
}

Task<MeetingJoinOutcome> MeetingMediaSession::join(MeetingJoinResult grant)
{
    if (joinInFlight_ || rtc_.isTearingDown())
        co_return MeetingJoinOutcome::deferred;
    const auto meetingId = meetingId_;
    const auto normalized = normalizeMeetingJoinData(grant, detail_);
    if (!normalized) {
        connecting_ = false;
        status_ = missingParameters;
        emit changed();
        co_await giveUp(status_);
        co_return MeetingJoinOutcome::failed;
    }
    joinInFlight_ = wanted_ = connecting_ = true;
    meetingType_ = normalized->meetingType;
    emit changed();
    const auto generation = rtc_.generation();
    if (!capturePermitted()) {
        connecting_ = false;
        status_ = [] {
            return pickText("缺少麦克风/摄像头权限，无法加入音视频",
                            "缺少麥克風／鏡頭權限，無法加入音訊與視訊",
                            "Microphone/camera permission is required to join audio and video.");
        };
        emit changed();
        co_await giveUp(status_);
        joinInFlight_ = false;
        co_return MeetingJoinOutcome::failed;
    }

    std::exception_ptr failure;
    bool made = false;
    try {
        made = co_await ensureEngine(normalized->sdkAppId, normalized->mediaServer);
        if (made && current(generation, meetingId) && !upkeep_.deferWhileBackgrounded()) {
            channel_ = normalized->channelName;
            const bool video = meetingType_ == "video";
            // A mute that the host ordered meanwhile holds from the first packet on.
            mutes_.holdForEntry(video);
            auto& engine = *this->engine();
            // An engine still in the room (a join during the grace of a lost link) would publish at once:
            // a microphone that is to stay off is not switched on on the way.
            if (mutes_.audioMuted())
                engine.muteLocalAudioStream(true);
            else
                engine.enableLocalAudio();
            engine.setAudioProfile();
            engine.setClientRole();
            if (video) {
                engine.enableVideo();
                engine.muteLocalVideoStream(mutes_.videoMuted());
            } else {
                engine.disableVideo();
            }
            const auto capacity = normalized->maxParticipants > 0           ? int(normalized->maxParticipants)
                                  : detail_ && detail_->maxParticipants > 0 ? int(detail_->maxParticipants)
                                                                            : defaultRoomCapacity;
            co_await engine.joinChannel(channel_,
                                        {.autoSubscribeAudio = true,
                                         .autoSubscribeVideo = false,
                                         .publishMicrophoneTrack = !mutes_.audioMuted(),
                                         .publishCameraTrack = video && !mutes_.videoMuted(),
                                         .rtcUserId = normalized->rtcUserId,
                                         .privateMapKey = normalized->privateMapKey,
                                         .maxParticipants = capacity},
                                        normalized->userSig);
        }
    } catch (const std::exception& error) {
        logLine("Meeting") << "join rtc error:" << error.what();
        failure = std::current_exception();
    }
    joinInFlight_ = false;
    // A leave, a teardown or another meeting came meanwhile: nobody wants this join any more, and an
    // engine start that saw it has let go of its engine.
    if (!current(generation, meetingId)) {
        if (!made && !failure)
            logLine("Meeting") << "join rtc error: meeting RTC initialization was cancelled";
        co_return MeetingJoinOutcome::deferred;
    }
    // A lost link that is coming back takes the next wait of its schedule for an entry that failed (the
    // media server may still be on its way back); the schedule, once spent, gives the meeting up.
    if ((failure || !made) && rtc_.reconnectAttempt() > 0) {
        connecting_ = false;
        emit changed();
        upkeep_.scheduleReconnect();
        co_return MeetingJoinOutcome::retrying;
    }
    if (failure || !made) {
        connecting_ = false;
        status_ = failure ? StatusText() : StatusText([] {
            return pickText("音视频引擎初始化失败", "音訊與視訊引擎初始化失敗",
                            "Failed to initialize the audio/video engine.");
        });
        emit changed();
        co_await giveUp(status_);
        co_return MeetingJoinOutcome::failed;
    }
    if (!engine() || channel_.isEmpty()) {
        connecting_ = false;
        emit changed();
        co_return MeetingJoinOutcome::deferred;
    }
    mutes_.applyToEngine();
    upkeep_.scheduleRefresh(normalized->expiresAt);
    rtc_.resetReconnects();
    status_ = {};
    emit changed();
    co_return connected_ ? MeetingJoinOutcome::connected : MeetingJoinOutcome::connecting;
}

Task<bool> MeetingMediaSession::ensureEngine(QString appId, QUrl mediaServer)
{
    if (engine())
        co_return true;
    const auto meetingId = meetingId_;
    const auto generation = rtc_.generation();
    bool started = true;
    try {
        co_await rtc_.start({.appId = appId, .mediaServer = mediaServer}, upkeep_.makeHandler(),
                            [this, meetingId, generation] { return current(generation, meetingId); });
    } catch (const RtcError& error) {
        // Among others, a call that holds the process's one engine.
        logLine("Meeting") << "engine start failed:" << error.what();
        started = false;
    }
    co_return started&& engine() != nullptr;
}

bool MeetingMediaSession::capturePermitted() const
{
    const auto& permission = meetingCapturePermissionProvider();
    if (permission.request(CapturePermission::microphone) != PermissionStatus::granted)
        return false;
    return meetingType_ != "video" ||
           permission.request(CapturePermission::camera) == PermissionStatus::granted;
}

QString meetingForcedExitNotice(int reason)
{
    return reason == 1
               ? pickText("你已被移出音视频会议", "你已被移出音訊與視訊會議",
                          "You were removed from the audio/video meeting.")
               : pickText("音视频会议已结束", "音訊與視訊會議已結束", "The audio/video meeting has ended.");
}

Task<> MeetingMediaSession::onForcedExit(int reason)
{
    if (rtc_.isTearingDown())
        co_return;
    wanted_ = false;
    rtc_.cancelReconnect();
    rtc_.stopHeartbeat();
    const auto meetingId = meetingId_;
    // The user's own leave or end got there before its answer: whoever sent it tells the outcome.
    if (std::ranges::any_of(departures_,
                            [this](const auto& each) { return each.second == rtc_.generation(); })) {
        logLine("Meeting") << "out of the room by the user's own departure, reason" << reason;
        co_await teardown();
        co_return;
    }
    session_.clear();
    co_await teardown();
    // The notice is a message bar, and the meeting's page goes: nothing stays behind on a status line.
    emit forcedOut(meetingId, reason);
}

void MeetingMediaSession::onMemberMuted(const Json& payload)
{
    const auto userId = auth_.userId();
    if (meetingId_.isEmpty() || payload["meeting_id"].text() != meetingId_ || userId.isEmpty() ||
        payload["target_user_id"].text() != userId)
        return;
    bool whole = false;
    const auto revision = payload["moderation_revision"].text().toLongLong(&whole);
    applyHostMute(payload["muted_audio"].value() == QJsonValue(true),
                  payload["muted_video"].value() == QJsonValue(true), whole ? revision : 0);
}

void MeetingMediaSession::onMemberKicked(const Json& payload)
{
    const auto userId = auth_.userId();
    if (meetingId_.isEmpty() || payload["meeting_id"].text() != meetingId_ || userId.isEmpty())
        return;
    // A removal that names nobody is the user's own.
    const auto target = payload["target_user_id"].orElse(payload["user_id"]).text();
    if (!target.isEmpty() && target != userId)
        return;
    // Only a meeting that the user is in, or has open, has anyone to tell.
    if (!session_.isCurrent(meetingId_) && !wanted_ && !engine())
        return;
    const auto meetingId = meetingId_;
    session_.clear();
    teardown();
    emit removedByHost(meetingId);
}

void MeetingMediaSession::onHostChanged(const Json& payload)
{
    const auto userId = auth_.userId();
    // Nobody above the host could lift a host's mute.
    if (!meetingId_.isEmpty() && payload["meeting_id"].text() == meetingId_ && !userId.isEmpty() &&
        payload["target_user_id"].text() == userId)
        clearHostMutes();
}

void MeetingMediaSession::markConnected()
{
    connected_ = true;
    connecting_ = false;
    status_ = {};
    mutes_.applyToEngine();
    emit changed();
}

void MeetingMediaSession::markDisconnected(bool left)
{
    connected_ = false;
    if (left)
        connecting_ = false;
    emit changed();
}

void MeetingMediaSession::markConnecting()
{
    connecting_ = true;
    emit changed();
}

void MeetingMediaSession::setStatus(StatusText status)
{
    status_ = std::move(status);
    emit changed();
}

Task<> MeetingMediaSession::loseMembership()
{
    wanted_ = false;
    co_await teardown();
    // What the server now says decides the page; the session holder hears it through the detail.
    session_.clear();
}

void MeetingMediaSession::switchCamera()
{
    if (engine() && connected_ && meetingType_ == "video")
        engine()->switchCamera();
}

Task<> MeetingMediaSession::giveUp(StatusText reason)
{
    if (rtc_.isTearingDown() || givenUp_)
        co_return;
    const auto meetingId = meetingId_;
    givenUp_ = true;
    co_await teardown();
    const auto left =
        co_await withDeadline(giveUpLeaveLimit, meetings_.leaveMeeting(meetingId, "rtc_join_failed"));
    if (!left)
        logLine("Meeting") << "compensate RTC join failure error: timed out";
    if (meetingId != meetingId_)
        co_return;
    session_.clear();
    status_ = [reason, confirmed = left && left->isSuccess()] {
        const auto line =
            confirmed
                ? pickText("音视频连接失败，已退出会议，请重试", "音訊與視訊連線失敗，已退出會議，請重試",
                           "Audio/video connection failed. You left the meeting; please retry.")
                : pickText("音视频未接通，服务器未确认退出，请重试。",
                           "音訊與視訊未連通，伺服器尚未確認退出，請重試。",
                           "Media did not connect; the server has not confirmed leaving. Please retry.");
        const auto first = reason ? reason() : QString();
        return first.isEmpty() ? line : first + '\n' + line;
    };
    emit changed();
}

Task<> MeetingMediaSession::teardown(bool disableAutoReconnect)
{
    if (disableAutoReconnect) {
        wanted_ = false;
        rtc_.cancelReconnect();
        status_ = {};
        upkeep_.forgetDeferredReconnect();
        entryAfterTeardown_ = false;
    }
    co_await rtc_.teardown();
    channel_.clear();
    unreceived_.clear();
    connected_ = connecting_ = joinInFlight_ = false;
    emit changed();
    upkeep_.resumeDeferredIfReady();
    // A detail that listed the user as joined came while the engine went, and nothing since took it back.
    // A reconnect, or a window that is away, brings the media back by itself; the callers of the teardown
    // wait for the teardown alone.
    if (disableAutoReconnect && std::exchange(entryAfterTeardown_, false) && wanted_ && !givenUp_ &&
        !rtc_.isTearingDown() && !isBusy() && !isRecovering())
        joinByToken();
}

Task<> MeetingMediaSession::releaseView(QString meetingId)
{
    co_await nextTurn();
    const bool minimized = session_.isCurrent(meetingId) && session_.state().isMinimized;
    if (meetingId == meetingId_ && !minimized)
        co_await teardown();
}

} // namespace jorvex
