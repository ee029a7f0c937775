/*
 * Turns engine reports, heartbeat replies and timers into changes of the owner's session. A
 * connect starts the heartbeat, while a lost link runs through a grace period, then a scheduled
 * wait, then a teardown and a fresh join. Credential renewal runs beside that and falls back on
 * the same reconnect schedule when it fails in a way that may pass. Much can change during a wait,
 * so timers and coroutines ask `mayRun` again before they act. A hidden window stops the reconnect
 * path and leaves a flag that `resumeDeferredIfReady` picks up later.
 */
#include "domain/meeting/MeetingMediaUpkeep.h"

#include "core/platform/AppLifecycle.h"
#include "core/services/meeting/MeetingService.h"

#include "core/i18n/AppLanguage.h"
#include "core/utils/Log.h"

#include <QPointer>

namespace jorvex {
namespace {

/// A refusal that says the session is not valid on this device any more, rather than that the server could
/// not answer for now.
bool refusesSession(qint64 code)
{
    // 408 (timeout) and 429 (too many requests) are 4xx codes that may pass with time, so they
    // count as retryable. 401 gives true and makes `renew` end the media; 429, 503 and -1 give
    // false and lead to a reconnect.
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
    // The engine may hold the handler longer than this object lives, so the callbacks that need it
    // check the guarded pointer first.
    const QPointer self(this);
    const auto tell = [self] {
        if (self)
            self->owner_.tell();
    };
    handler->onJoinChannelSuccess = [self](const RtcConnection&, int) {
        if (self)
            self->onConnected();
    };
    handler->onUserJoined = [tell](const RtcConnection&, const QString&, int) { tell(); };
    handler->onUserOffline = [tell](const RtcConnection&, const QString&, UserOfflineReasonType) { tell(); };
    handler->onParticipantsChanged = [tell](const RtcConnection&) { tell(); };
    handler->onSubscriptionFailed = [self](const RtcConnection&, const QString& userId, qint64 feed) {
        if (self)
            self->owner_.noteUnreceived(userId, feed);
    };
    handler->onLeaveChannel = [self](const RtcConnection&, const RtcStats&) {
        if (!self)
            return;
        // Unlike `onLost`, leaving passes true, which also clears a connection still under way,
        // and no grace period or reconnect follows.
        self->owner_.markDisconnected(true);
    };
    handler->onForcedExit = [self](const RtcConnection&, int reason) {
        if (self)
            self->owner_.onForcedExit(reason);
    };
    handler->onError = [](int code, const QString& message) {
        logLine("Meeting") << "engine error:" << code << "-" << message;
    };
    handler->onConnectionStateChanged = [self](const RtcConnection&, ConnectionStateType state,
                                               ConnectionChangedReasonType) {
        if (!self)
            return;
        // Other states, such as connecting, are passed over: only a settled connect or loss moves
        // the session.
        if (state == ConnectionStateType::connectionStateConnected)
            self->onConnected();
        else if (state == ConnectionStateType::connectionStateDisconnected ||
                 state == ConnectionStateType::connectionStateFailed)
            self->onLost();
    };
    const auto renew = [self] {
        if (self && self->mayRun())
            self->renew();
    };
    handler->onTokenPrivilegeWillExpire = [renew](const RtcConnection&, const QString&) { renew(); };
    handler->onRequestToken = [renew](const RtcConnection&) { renew(); };
    return handler;
}

// Both a successful join and the connected state lead here, so one entry can run this twice. The
// steps have to stay harmless when repeated; `startHeartbeat` returns if it already beats.
void MeetingMediaUpkeep::onConnected()
{
    rtc_.cancelGrace();
    rtc_.cancelReconnect();
    rtc_.resetReconnects();
    reconnectDeferred_ = false;
    // Has to come before the heartbeat, which does not start unless the owner reports itself
    // connected.
    owner_.markConnected();
    startHeartbeat();
}

void MeetingMediaUpkeep::onLost()
{
    if (!mayRun())
        return;
    owner_.markDisconnected(false);
    rtc_.stopHeartbeat();
    owner_.setStatus([] {
        return pickText("网络波动，音视频重连中", "網路波動，音訊與視訊重新連線中",
                        "Network unstable. Reconnecting audio and video.");
    });
    // A short drop costs no rejoin: `onConnected` cancels this timer. When it does fire, the state
    // is checked afresh, because the meeting may have ended in the meantime.
    rtc_.startGrace([this] {
        if (!mayRun() || owner_.isConnected())
            return;
        if (!deferWhileBackgrounded())
            scheduleReconnect();
    });
}

void MeetingMediaUpkeep::startHeartbeat()
{
    if (rtc_.isBeating() || !owner_.isConnected())
        return;
    rtc_.startHeartbeat([this] { return beatOnce(); },
                        [this](ApiResponse<> reply) { membershipLost(reply); });
}

Task<std::optional<ApiResponse<>>> MeetingMediaUpkeep::beatOnce()
{
    // An empty result means that no request was sent, so a session that is ending does not ask the
    // server.
    if (!mayRun())
        co_return std::nullopt;
    co_return co_await meetings_.heartbeatMeeting(owner_.upkeptMeetingId());
}

Task<> MeetingMediaUpkeep::membershipLost(ApiResponse<> reply)
{
    logLine("Meeting") << "membership lost:" << reply.code << reply.message;
    co_await owner_.loseMembership();
}

void MeetingMediaUpkeep::scheduleRefresh(const QDateTime& expiry)
{
    // The old timer goes first, so that an invalid expiry also leaves no earlier renewal pending.
    rtc_.cancelRefresh();
    if (!expiry.isValid() || !mayRun())
        return;
    rtc_.scheduleRefresh(expiry, [this] {
        if (mayRun())
            renew();
    });
}

Task<ApiResponse<RtcCredentials>> MeetingMediaUpkeep::fetchCredentials()
{
    const auto reply = co_await meetings_.getMeetingToken(owner_.upkeptMeetingId());
    // A success without a usable signature is turned into a failure with code -1. That lies
    // outside the range of `refusesSession`, so it does not count as a refused session.
    if (!reply.isSuccess() || !reply.data || reply.data->userSig.trimmed().isEmpty())
        co_return ApiResponse<RtcCredentials>(reply.isSuccess() ? -1 : reply.code, reply.message,
                                              std::nullopt, reply.httpStatus);
    co_return ApiResponse<RtcCredentials>(
        0, reply.message,
        RtcCredentials{reply.data->userSig, reply.data->privateMapKey, reply.data->expiresAt});
}

Task<> MeetingMediaUpkeep::renew()
{
    if (!mayRun() || !rtc_.engine())
        co_return;
    // Kept by value, so that the second callable can notice when the owner has moved on to another
    // meeting while the renewal was waiting.
    const auto meetingId = owner_.upkeptMeetingId();
    const auto outcome = co_await rtc_.renew(
        [this] { return fetchCredentials(); },
        [this, meetingId] { return owner_.isWanted() && meetingId == owner_.upkeptMeetingId(); });
    switch (outcome.result) {
    case RtcRenewal::Result::renewed:
        // Each renewal books the next one from its new expiry; without this the chain would end
        // here.
        scheduleRefresh(outcome.expiry);
        owner_.setStatus({});
        break;
    case RtcRenewal::Result::stale:
        break;
    case RtcRenewal::Result::refused:
        logLine("Meeting") << "renew token failed:" << outcome.message;
        // The session itself is refused, so trying again with it is pointless: media ends with
        // automatic reconnects off.
        if (refusesSession(outcome.code)) {
            co_await owner_.teardown(true);
            co_return;
        }
        owner_.setStatus(renewalRetrying);
        scheduleReconnect();
        break;
    // Handled apart from `failed`: a timeout ends media and turns reconnects off, where a failure
    // goes on to the reconnect schedule.
    case RtcRenewal::Result::timedOut:
        logLine("Meeting") << "renew token error: timed out";
        co_await owner_.teardown(true);
        break;
    case RtcRenewal::Result::failed:
        logLine("Meeting") << "renew token error:" << outcome.message;
        owner_.setStatus(renewalRetrying);
        scheduleReconnect();
        break;
    }
}

void MeetingMediaUpkeep::renewAfterLiftedMute(bool audio, bool video, bool wasAudio, bool wasVideo)
{
    // Only a change from muted to unmuted counts. Audio going from true to false renews; false to
    // false does not, and the camera is ignored in a voice meeting.
    const bool lifted = (wasAudio && !audio) || (owner_.isVideoMeeting() && wasVideo && !video);
    if (lifted && owner_.isConnected() && rtc_.engine() && mayRun())
        renew();
}

void MeetingMediaUpkeep::scheduleReconnect()
{
    // `deferWhileBackgrounded` can start a teardown, so it is asked only once the cheaper checks
    // have passed. A wait that is already pending is kept rather than replaced.
    if (!mayRun() || owner_.isJoinInFlight() || deferWhileBackgrounded() || rtc_.isReconnectPending())
        return;
    const auto attempt = rtc_.scheduleReconnect([this] {
        if (mayRun() && !deferWhileBackgrounded())
            reconnect();
    });
    if (!attempt) {
        // Every wait of the schedule is spent: the meeting is given up, saying why.
        const auto made = QString::number(rtc_.reconnectAttempt());
        // The number is captured as text because the reason is worded when read, and the session's
        // counter may have been reset by then.
        owner_.giveUp([made] {
            return pickText("音视频 " + made + " 次重连均未成功",
                            "音訊與視訊 " + made + " 次重新連線均未成功",
                            "Audio and video did not reconnect in " + made + " attempts.");
        });
        return;
    }
    // Whole seconds only: a delay of 1500 ms would be shown as 1.
    const auto seconds = QString::number(
        std::chrono::duration_cast<std::chrono::seconds>(rtc_.reconnectDelay(*attempt)).count());
    const auto number = QString::number(*attempt);
    owner_.setStatus([seconds, number] {
        return pickText("网络波动，" + seconds + " 秒后第 " + number + " 次重连",
                        "網路波動，" + seconds + " 秒後第 " + number + " 次重新連線",
                        "Network unstable. Reconnecting in " + seconds + " seconds (attempt " + number +
                            ").");
    });
}

Task<> MeetingMediaUpkeep::reconnect()
{
    if (!mayRun() || owner_.isJoinInFlight() || deferWhileBackgrounded())
        co_return;
    // False keeps automatic reconnects on. The teardown takes time, so the checks are repeated
    // after it, before a new join begins.
    co_await owner_.teardown(false);
    if (!mayRun() || deferWhileBackgrounded())
        co_return;
    owner_.markConnecting();
    co_await owner_.joinByToken();
}

// This acts as well as answers: a true result means that the flag is set, the pending wait
// cancelled and the release of media begun. Callers must stop at true.
bool MeetingMediaUpkeep::deferWhileBackgrounded()
{
    // A window without the focus is still in front of the user: only a minimised or hidden one is away.
    if (lifecycle_.state() != AppLifecycleState::hidden)
        return false;
    reconnectDeferred_ = true;
    rtc_.cancelReconnect();
    // With no engine and nothing under way there is nothing to release, so repeated calls start no
    // needless teardown. It is not awaited, so media may still be closing when this returns.
    if (rtc_.engine() || owner_.isBusy())
        owner_.teardown(false);
    return true;
}

void MeetingMediaUpkeep::resumeDeferredIfReady()
{
    // The flag survives a teardown in progress and a hidden window, so this has to be called again
    // once either has ended.
    if (!reconnectDeferred_ || rtc_.isTearingDown())
        return;
    if (!owner_.isWanted()) {
        reconnectDeferred_ = false;
        return;
    }
    if (lifecycle_.state() == AppLifecycleState::hidden)
        return;
    // Cleared before scheduling, because `scheduleReconnect` may defer again and set it; clearing
    // afterwards would lose that.
    reconnectDeferred_ = false;
    scheduleReconnect();
}

} // namespace jorvex
