// The media session's upkeep: heartbeat, credential renewal, the grace after a lost link, reconnecting and
// the release of media while the window is minimised or hidden.

#include "domain/meeting/MeetingMediaSession.h"

#include "core/i18n/AppLanguage.h"
#include "core/utils/Log.h"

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

void MeetingMediaSession::startHeartbeat()
{
    if (rtc_.isBeating() || !connected_)
        return;
    rtc_.startHeartbeat([this] { return beatOnce(); },
                        [this](ApiResponse<> reply) { membershipLost(reply); });
}

Task<std::optional<ApiResponse<>>> MeetingMediaSession::beatOnce()
{
    if (!wanted_ || rtc_.isTearingDown())
        co_return std::nullopt;
    co_return co_await meetings_.heartbeatMeeting(meetingId_);
}

Task<> MeetingMediaSession::membershipLost(ApiResponse<> reply)
{
    logLine("Meeting") << "membership lost:" << reply.code << reply.message;
    wanted_ = false;
    co_await teardown();
    // What the server now says decides the page; the session holder hears it through the detail.
    session_.clear();
}

void MeetingMediaSession::scheduleRefresh(const QDateTime& expiry)
{
    rtc_.cancelRefresh();
    if (!expiry.isValid() || !wanted_ || rtc_.isTearingDown())
        return;
    rtc_.scheduleRefresh(expiry, [this] {
        if (wanted_ && !rtc_.isTearingDown())
            renew();
    });
}

Task<ApiResponse<RtcCredentials>> MeetingMediaSession::fetchCredentials()
{
    const auto reply = co_await meetings_.getMeetingToken(meetingId_);
    if (!reply.isSuccess() || !reply.data || reply.data->userSig.trimmed().isEmpty())
        co_return ApiResponse<RtcCredentials>(reply.isSuccess() ? -1 : reply.code, reply.message,
                                              std::nullopt, reply.httpStatus);
    co_return ApiResponse<RtcCredentials>(
        0, reply.message,
        RtcCredentials{reply.data->userSig, reply.data->privateMapKey, reply.data->expiresAt});
}

Task<> MeetingMediaSession::renew()
{
    if (!wanted_ || rtc_.isTearingDown() || !engine())
        co_return;
    const auto meetingId = meetingId_;
    const auto outcome =
        co_await rtc_.renew([this] { return fetchCredentials(); },
                            [this, meetingId] { return wanted_ && meetingId == meetingId_; });
    switch (outcome.result) {
    case RtcRenewal::Result::renewed:
        scheduleRefresh(outcome.expiry);
        status_ = {};
        emit changed();
        break;
    case RtcRenewal::Result::stale:
        break;
    case RtcRenewal::Result::refused:
        logLine("Meeting") << "renew token failed:" << outcome.message;
        if (refusesSession(outcome.code)) {
            co_await teardown();
            co_return;
        }
        status_ = renewalRetrying;
        emit changed();
        scheduleReconnect();
        break;
    case RtcRenewal::Result::timedOut:
        logLine("Meeting") << "renew token error: timed out";
        co_await teardown();
        break;
    case RtcRenewal::Result::failed:
        logLine("Meeting") << "renew token error:" << outcome.message;
        status_ = renewalRetrying;
        emit changed();
        scheduleReconnect();
        break;
    }
}

void MeetingMediaSession::renewAfterLiftedMute(bool audio, bool video, bool wasAudio, bool wasVideo)
{
    const bool lifted = (wasAudio && !audio) || (meetingType_ == "video" && wasVideo && !video);
    if (lifted && connected_ && engine() && wanted_ && !rtc_.isTearingDown())
        renew();
}

void MeetingMediaSession::scheduleReconnect()
{
    if (!wanted_ || rtc_.isTearingDown() || joinInFlight_ || deferWhileBackgrounded() ||
        rtc_.isReconnectPending())
        return;
    const auto attempt = rtc_.scheduleReconnect([this] {
        if (wanted_ && !rtc_.isTearingDown() && !deferWhileBackgrounded())
            reconnect();
    });
    if (!attempt) {
        giveUp({});
        return;
    }
    const auto seconds = QString::number(
        std::chrono::duration_cast<std::chrono::seconds>(rtc_.reconnectDelay(*attempt)).count());
    const auto number = QString::number(*attempt);
    status_ = [seconds, number] {
        return pickText("网络波动，" + seconds + " 秒后第 " + number + " 次重连",
                        "網路波動，" + seconds + " 秒後第 " + number + " 次重新連線",
                        "Network unstable. Reconnecting in " + seconds + " seconds (attempt " + number +
                            ").");
    };
    emit changed();
}

Task<> MeetingMediaSession::reconnect()
{
    if (!wanted_ || rtc_.isTearingDown() || joinInFlight_ || deferWhileBackgrounded())
        co_return;
    co_await teardown(false);
    if (!wanted_ || rtc_.isTearingDown() || deferWhileBackgrounded())
        co_return;
    connecting_ = true;
    emit changed();
    co_await joinByToken();
}

bool MeetingMediaSession::deferWhileBackgrounded()
{
    // A window without the focus is still in front of the user: only a minimised or hidden one is away.
    if (lifecycle_.state() != AppLifecycleState::hidden)
        return false;
    reconnectDeferred_ = true;
    rtc_.cancelReconnect();
    if (engine() || isBusy())
        teardown(false);
    return true;
}

void MeetingMediaSession::resumeDeferredIfReady()
{
    if (!reconnectDeferred_ || rtc_.isTearingDown())
        return;
    if (!wanted_) {
        reconnectDeferred_ = false;
        return;
    }
    if (lifecycle_.state() == AppLifecycleState::hidden)
        return;
    reconnectDeferred_ = false;
    scheduleReconnect();
}

} // namespace jorvex
