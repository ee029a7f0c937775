#pragma once

#include "core/async/Clock.h"
#include "core/i18n/AppLanguage.h"
#include "core/services/rtc/RtcTypes.h"
#include "core/services/rtc/session/RtcSession.h"
#include "core/utils/Json.h"
#include "domain/call/CallState.h"

#include <exception>
#include <optional>
#include <vector>

// The call's rules that depend only on values.
namespace jorvex {

/// A step of a call that ran past its limit.
class CallStepTimeout : public std::runtime_error {
public:
    explicit CallStepTimeout(const char* step) : std::runtime_error(step) {}
};

/// The expiry that a reply's "expires_at" gives: seconds or milliseconds since the epoch, or an ISO 8601
/// text; invalid for anything else.
QDateTime rtcCredentialExpiry(const QJsonValue& value);

/// Ends a setup or an answer that has nothing more to say than what the state already shows.
struct CallSetupStopped {
    const char* why;
};

/// What the back end grants a party for entering the call's room: when a call is placed or answered, and
/// again when its credential is renewed.
struct CallGrant {
    QString credential;
    QString rtcUserId;
    /// Empty while the back end has not named the peer's media user.
    QString remoteRtcUserId;
    QString privateMapKey;
    QJsonValue expiresAt;

    /// "user_sig", or only when that is absent "token", is the credential.
    explicit CallGrant(const Json& data);
    /// No room is entered without a credential and an own media user.
    bool admits() const { return !credential.isEmpty() && !rtcUserId.isEmpty(); }
};
/// A reply's value in its text form: a number as its decimal digits; empty when absent.
QString callTextOf(const Json& value);

struct RtcTokenRenewalRetryPlan {
    int attempt = 0;
    Duration delay{};
    bool operator==(const RtcTokenRenewalRetryPlan&) const = default;
};
/// Whether and when a failed renewal is tried again: transient failures four times (2, 4, 8, 16 s), a 401
/// once, anything else never. The attempt counts every failure since the last success.
std::optional<RtcTokenRenewalRetryPlan> rtcTokenRenewalRetryPlan(qint64 code, int attempt);

/// The reason sent with the "/call/end" that closes a call whose setup failed.
QString rtcAcceptedSetupFailureReason(const std::exception_ptr& error);
/// The user's text for a failed call action: "call", "answer" or "decline".
QString classifyCallError(const std::exception_ptr& error, const QString& action);
QString errorText(const std::exception_ptr& error);

/// The link health that an engine's report gives.
CallConnectionStatus connectionStatusFor(ConnectionStateType state, ConnectionChangedReasonType reason);

/// "mm:ss" below an hour, else "hh:mm:ss".
QString formatCallDuration(qint64 seconds);
/// Whole seconds since the call connected, kept within 0 and 99:59:59.
qint64 elapsedCallSeconds(const std::optional<QDateTime>& connectTime, const QDateTime& now);

QString genericCallFailureText(AppLanguage language = currentLanguage());
/// What the call screen says about an error that the media engine reported, by its code; the engine's own
/// words are for the log only.
QString engineErrorText(int code, AppLanguage language = currentLanguage());
/// One line for each own device that failed, in the order they failed; none when none did.
std::optional<QString> failedDevicesText(const std::vector<int>& codes,
                                         AppLanguage language = currentLanguage());
/// Whether an error that the media engine reported is about the connection, which then recovers; a device
/// or one participant's streams failing leaves the connection as it is.
bool isConnectionError(int code);
QString blockedPeerCallText();
QString mediaServiceUnavailableText(AppLanguage language = currentLanguage());

} // namespace jorvex
