#include "domain/meeting/MeetingMediaUpkeep.h"

#include "domain/meeting/MeetingMediaSession.h"

#include "core/i18n/AppLanguage.h"
#include "core/utils/Log.h"

#include <QPointer>

namespace jorvex {
namespace {

/// A refusal that says the session is not valid on this device any more, rather than that the server could
/// not answer for now.
bool refusesSession(qint64 code)
{
    return code >= 400 && code < 500 && code != 408 && code != 429;
}

QString renewalRetrying()
{
    return pickText("音视频凭证续期失败，正在重试", "音訊與視訊憑證續期失敗，正在重試",
                    "Failed to renew audio/video credentials. Retrying.");
}

} // namespace

RtcEventHandlerPtr MeetingMediaUpkeep::makeHandler()
{
    auto handler = std::make_shared<RtcEngineEventHandler>();
    const QPointer self(this);
    const auto tell = [self] {
        if (self)
            emit self->media_.changed();
    };
    handler->onJoinChannelSuccess = [self](const RtcConnection&, int) {
        if (self)
            self->onConnected();
    };
    handler->onUserJoined = [tell](const RtcConnection&, const QString&, int) { tell(); };
    handler->onUserOffline = [tell](const RtcConnection&, const QString&, UserOfflineReasonType) { tell(); };
    handler->onParticipantsChanged = [tell](const RtcConnection&) { tell(); };
    handler->onLeaveChannel = [self](const RtcConnection&, const RtcStats&) {
        if (!self)
            return;
        self->media_.connected_ = self->media_.connecting_ = false;
        emit self->media_.changed();
    };
    handler->onForcedExit = [self](const RtcConnection&, int reason) {
        if (self)
            self->media_.onForcedExit(reason);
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
    const auto renew = [self] {
        if (self && self->media_.wanted_ && !self->media_.rtc_.isTearingDown())
            self->renew();
    };
    handler->onTokenPrivilegeWillExpire = [renew](const RtcConnection&, const QString&) { renew(); };
    handler->onRequestToken = [renew](const RtcConnection&) { renew(); };
    return handler;
}

void MeetingMediaUpkeep::onConnected()
{
    media_.rtc_.cancelGrace();
    media_.rtc_.cancelReconnect();
    media_.rtc_.resetReconnects();
    media_.reconnectDeferred_ = false;
    media_.connected_ = true;
    media_.connecting_ = false;
    media_.status_ = {};
    media_.mutes_.applyToEngine();
    startHeartbeat();
    emit media_.changed();
}

void MeetingMediaUpkeep::onLost()
{
    if (!media_.wanted_ || media_.rtc_.isTearingDown())
        return;
    media_.connected_ = false;
    media_.rtc_.stopHeartbeat();
    media_.status_ = [] {
        return pickText("网络波动，音视频重连中", "網路波動，音訊與視訊重新連線中",
                        "Network unstable. Reconnecting audio and video.");
    };
    emit media_.changed();
    media_.rtc_.startGrace([this] {
        if (!media_.wanted_ || media_.rtc_.isTearingDown() || media_.connected_)
            return;
        if (!deferWhileBackgrounded())
            scheduleReconnect();
    });
}

void MeetingMediaUpkeep::startHeartbeat()
{
    if (media_.rtc_.isBeating() || !media_.connected_)
        return;
    media_.rtc_.startHeartbeat([this] { return beatOnce(); },
                               [this](ApiResponse<> reply) { membershipLost(reply); });
}

Task<std::optional<ApiResponse<>>> MeetingMediaUpkeep::beatOnce()
{
    if (!media_.wanted_ || media_.rtc_.isTearingDown())
        co_return std::nullopt;
    co_return co_await media_.meetings_.heartbeatMeeting(media_.meetingId_);
}

Task<> MeetingMediaUpkeep::membershipLost(ApiResponse<> reply)
{
    logLine("Meeting") << "membership lost:" << reply.code << reply.message;
    media_.wanted_ = false;
    co_await media_.teardown();
    // What the server now says decides the page; the session holder hears it through the detail.
    media_.session_.clear();
}

void MeetingMediaUpkeep::scheduleRefresh(const QDateTime& expiry)
{
    media_.rtc_.cancelRefresh();
    if (!expiry.isValid() || !media_.wanted_ || media_.rtc_.isTearingDown())
        return;
    media_.rtc_.scheduleRefresh(expiry, [this] {
        if (media_.wanted_ && !media_.rtc_.isTearingDown())
            renew();
    });
}

Task<ApiResponse<RtcCredentials>> MeetingMediaUpkeep::fetchCredentials()
{
    const auto reply = co_await media_.meetings_.getMeetingToken(media_.meetingId_);
    if (!reply.isSuccess() || !reply.data || reply.data->userSig.trimmed().isEmpty())
        co_return ApiResponse<RtcCredentials>(reply.isSuccess() ? -1 : reply.code, reply.message,
                                              std::nullopt, reply.httpStatus);
    co_return ApiResponse<RtcCredentials>(
        0, reply.message,
        RtcCredentials{reply.data->userSig, reply.data->privateMapKey, reply.data->expiresAt});
}

Task<> MeetingMediaUpkeep::renew()
{
    if (!media_.wanted_ || media_.rtc_.isTearingDown() || !media_.engine())
        co_return;
    const auto meetingId = media_.meetingId_;
    const auto outcome = co_await media_.rtc_.renew(
        [this] { return fetchCredentials(); },
        [this, meetingId] { return media_.wanted_ && meetingId == media_.meetingId_; });
    switch (outcome.result) {
    case RtcRenewal::Result::renewed:
        scheduleRefresh(outcome.expiry);
        media_.status_ = {};
        emit media_.changed();
        break;
    case RtcRenewal::Result::stale:
        break;
    case RtcRenewal::Result::refused:
        logLine("Meeting") << "renew token failed:" << outcome.message;
        if (refusesSession(outcome.code)) {
            co_await media_.teardown();
            co_return;
        }
        media_.status_ = renewalRetrying;
        emit media_.changed();
        scheduleReconnect();
        break;
    case RtcRenewal::Result::timedOut:
        logLine("Meeting") << "renew token error: timed out";
        co_await media_.teardown();
        break;
    case RtcRenewal::Result::failed:
        logLine("Meeting") << "renew token error:" << outcome.message;
        media_.status_ = renewalRetrying;
        emit media_.changed();
        scheduleReconnect();
        break;
    }
}

void MeetingMediaUpkeep::renewAfterLiftedMute(bool audio, bool video, bool wasAudio, bool wasVideo)
{
    const bool lifted = (wasAudio && !audio) || (media_.meetingType_ == "video" && wasVideo && !video);
    if (lifted && media_.connected_ && media_.engine() && media_.wanted_ && !media_.rtc_.isTearingDown())
        renew();
}

void MeetingMediaUpkeep::scheduleReconnect()
{
    if (!media_.wanted_ || media_.rtc_.isTearingDown() || media_.joinInFlight_ || deferWhileBackgrounded() ||
        media_.rtc_.isReconnectPending())
        return;
    const auto attempt = media_.rtc_.scheduleReconnect([this] {
        if (media_.wanted_ && !media_.rtc_.isTearingDown() && !deferWhileBackgrounded())
            reconnect();
    });
    if (!attempt) {
        // Every wait of the schedule is spent: the meeting is given up, saying why.
        const auto made = QString::number(media_.rtc_.reconnectAttempt());
        media_.giveUp([made] {
            return pickText("音视频 " + made + " 次重连均未成功",
                            "音訊與視訊 " + made + " 次重新連線均未成功",
                            "Audio and video did not reconnect in " + made + " attempts.");
        });
        return;
    }
    const auto seconds = QString::number(
        std::chrono::duration_cast<std::chrono::seconds>(media_.rtc_.reconnectDelay(*attempt)).count());
    const auto number = QString::number(*attempt);
    media_.status_ = [seconds, number] {
        return pickText("网络波动，" + seconds + " 秒后第 " + number + " 次重连",
                        "網路波動，" + seconds + " 秒後第 " + number + " 次重新連線",
                        "Network unstable. Reconnecting in " + seconds + " seconds (attempt " + number +
                            ").");
    };
    emit media_.changed();
}

Task<> MeetingMediaUpkeep::reconnect()
{
    if (!media_.wanted_ || media_.rtc_.isTearingDown() || media_.joinInFlight_ || deferWhileBackgrounded())
        co_return;
    co_await media_.teardown(false);
    if (!media_.wanted_ || media_.rtc_.isTearingDown() || deferWhileBackgrounded())
        co_return;
    media_.connecting_ = true;
    emit media_.changed();
    co_await media_.joinByToken();
}

bool MeetingMediaUpkeep::deferWhileBackgrounded()
{
    // A window without the focus is still in front of the user: only a minimised or hidden one is away.
    if (media_.lifecycle_.state() != AppLifecycleState::hidden)
        return false;
    media_.reconnectDeferred_ = true;
    media_.rtc_.cancelReconnect();
    if (media_.engine() || media_.isBusy())
        media_.teardown(false);
    return true;
}

void MeetingMediaUpkeep::resumeDeferredIfReady()
{
    if (!media_.reconnectDeferred_ || media_.rtc_.isTearingDown())
        return;
    if (!media_.wanted_) {
        media_.reconnectDeferred_ = false;
        return;
    }
    if (media_.lifecycle_.state() == AppLifecycleState::hidden)
        return;
    media_.reconnectDeferred_ = false;
    scheduleReconnect();
}

} // namespace jorvex
