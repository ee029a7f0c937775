#include "domain/call/CallRules.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/services/meeting/MeetingRecords.h"
#include "core/services/rtc/RoomBackend.h"

#include <QRegularExpression>

namespace jorvex {

QString callTypeName(CallType type)
{
    return type == CallType::video ? QStringLiteral("video") : QStringLiteral("voice");
}

QString callTextOf(const Json& value)
{
    return value.isNull() ? QString() : value.text().trimmed();
}

CallGrant::CallGrant(const Json& data)
    : credential(callTextOf(data.has("user_sig") ? data["user_sig"] : data["token"])),
      rtcUserId(callTextOf(data["rtc_user_id"])),
      remoteRtcUserId(callTextOf(data["remote_rtc_user_id"])),
      privateMapKey(callTextOf(data["private_map_key"])),
      expiresAt(data["expires_at"].value())
{
}

QDateTime rtcCredentialExpiry(const QJsonValue& value)
{
    try {
        return parseRtcCredentialExpiry(value);
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<RtcTokenRenewalRetryPlan> rtcTokenRenewalRetryPlan(qint64 code, int attempt)
{
    if (attempt < 1)
        return std::nullopt;
    const bool retryable = code == -1 || code == 408 || code == 429 || (code >= 500 && code <= 599);
    const int most = code == 401 ? 1 : retryable ? 4 : 0;
    if (attempt > most)
        return std::nullopt;
    const auto delay = std::min<qint64>(2000LL << (attempt - 1), 30'000);
    return RtcTokenRenewalRetryPlan{attempt, Duration(delay)};
}

QString errorText(const std::exception_ptr& error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
    }
    return QStringLiteral("unknown error");
}

QString rtcAcceptedSetupFailureReason(const std::exception_ptr& error)
{
    const auto text = errorText(error);
    static const QRegularExpression entry(R"(TRTC enterRoom failed with result\s+(-?\d+))");
    if (const auto match = entry.match(text); match.hasMatch()) {
        static const QHash<int, QString> reasons{
            {-100018, "usersig"}, {-3320, "usersig"}, {-100013, "service"}, {-100006, "pmk"},
            {-3340, "reentry"},   {-3319, "user"},    {-3318, "room"},      {-3317, "appid"},
            {-3316, "params"},    {-3308, "network"}, {-3307, "network"},   {-3301, "enter"}};
        return "rtc_join_failed_" + reasons.value(match.captured(1).toInt(), "trtc");
    }
    if (text.contains("RTC engine") || text.contains("TRTC engine"))
        return QStringLiteral("rtc_join_failed_engine");
    return QStringLiteral("rtc_join_failed_client");
}

namespace {

bool isTimeout(const std::exception_ptr& error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const CallStepTimeout&) {
        return true;
    } catch (const RtcCredentialRenewalTimeoutException&) {
        return true;
    } catch (const RtcError& failure) {
        // The engine's own limits on entering and leaving.
        return failure.text().endsWith("timed out");
    } catch (...) {
    }
    return false;
}

} // namespace

QString classifyCallError(const std::exception_ptr& error, const QString& action)
{
    const auto word = localized(action == "answer" || action == "decline" ? action : QStringLiteral("call"));
    if (isTimeout(error))
        return word + pickText("超时，请重试", "逾時，請重試", " timed out. Please try again.");
    const auto text = errorText(error).toLower();
    if (text.contains("socket") || text.contains("network") || text.contains("connection"))
        return genericCallFailureText();
    return word + pickText("失败，请重试", "失敗，請重試", " failed. Please try again.");
}

CallConnectionStatus connectionStatusFor(ConnectionStateType state, ConnectionChangedReasonType reason)
{
    switch (state) {
    case ConnectionStateType::connectionStateDisconnected:
        return reason == ConnectionChangedReasonType::connectionChangedLeaveChannel
                   ? CallConnectionStatus::idle
                   : CallConnectionStatus::reconnecting;
    case ConnectionStateType::connectionStateConnecting:
        return CallConnectionStatus::connecting;
    case ConnectionStateType::connectionStateConnected:
        return CallConnectionStatus::connected;
    case ConnectionStateType::connectionStateReconnecting:
        return CallConnectionStatus::reconnecting;
    case ConnectionStateType::connectionStateFailed:
        return CallConnectionStatus::failed;
    }
    return CallConnectionStatus::failed;
}

QString formatCallDuration(qint64 seconds)
{
    const auto two = [](qint64 value) { return QString::number(value).rightJustified(2, '0'); };
    const auto hours = seconds / 3600, minutes = seconds % 3600 / 60, rest = seconds % 60;
    return hours > 0 ? two(hours) + ':' + two(minutes) + ':' + two(rest) : two(minutes) + ':' + two(rest);
}

qint64 elapsedCallSeconds(const std::optional<QDateTime>& connectTime, const QDateTime& now)
{
    if (!connectTime || !connectTime->isValid())
        return 0;
    return std::clamp<qint64>(connectTime->msecsTo(now) / 1000, 0, 359'999);
}

QString genericCallFailureText(AppLanguage language)
{
    return pickText("通话失败，请重试", "通話失敗，請重試", "Call failed. Please try again.", language);
}

QString engineErrorText(int code, AppLanguage language)
{
    switch (code) {
    case roomErrors::microphoneFailed:
        return pickText("麦克风无法使用", "麥克風無法使用", "The microphone cannot be used.", language);
    case roomErrors::cameraFailed:
        return pickText("摄像头无法使用", "攝像頭無法使用", "The camera cannot be used.", language);
    case roomErrors::speakerFailed:
        return pickText("扬声器无法使用", "揚聲器無法使用", "The speaker cannot be used.", language);
    case roomErrors::mediaFailed:
        return pickText("音视频设备无法使用", "音訊與視訊裝置無法使用",
                        "The sound or video devices cannot be used.", language);
    case roomErrors::mediaUnavailable:
        return mediaServiceUnavailableText(language);
    case roomErrors::subscriptionFailed:
        return pickText("对方的音视频无法接收", "對方的音訊與視訊無法接收",
                        "The other side's audio and video cannot be received.", language);
    default:
        return genericCallFailureText(language);
    }
}

std::optional<QString> failedDevicesText(const std::vector<int>& codes, AppLanguage language)
{
    if (codes.empty())
        return std::nullopt;
    QStringList lines;
    for (const auto code : codes)
        lines << engineErrorText(code, language);
    return lines.join('\n');
}

bool isConnectionError(int code)
{
    switch (code) {
    case roomErrors::microphoneFailed:
    case roomErrors::cameraFailed:
    case roomErrors::speakerFailed:
    case roomErrors::mediaFailed:
    case roomErrors::subscriptionFailed:
        return false;
    default:
        return true;
    }
}

QString blockedPeerCallText()
{
    return pickText("已屏蔽该用户，无法发起通话", "已封鎖該用戶，無法發起通話",
                    "This user is blocked. Unable to start a call.");
}

QString mediaServiceUnavailableText(AppLanguage language)
{
    return pickText("音视频服务未启用", "音訊與視訊服務未啟用", "Audio and video service is not enabled",
                    language);
}

} // namespace jorvex
