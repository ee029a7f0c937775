/*
 * Renews the bearer token over connections of its own and tells the client when the token or the
 * identity behind it changes. refresh() leads concurrent callers into one requestRefresh(), which
 * notes the revision before it suspends and compares it afterwards. change() raises that revision,
 * so an answer meant for an earlier identity is dropped instead of overwriting the new token.
 */
#include "core/network/BearerToken.h"

#include "core/network/ApiCall.h"
#include "core/network/ApiClient.h"
#include "core/network/Envelope.h"
#include "core/utils/Log.h"

namespace jorvex {

namespace {

std::optional<QString> extractToken(const HttpResult& result)
{
    const auto body = Json::tryParse(result.body).value_or(Json());
    const auto token = body["data"]["token"].tryString();
    const bool usable = result.status == 200 && body["code"].tryInteger() == 0 && token && !token->isEmpty();
    return usable ? token : std::nullopt;
}

/// Only the server's own no signs out. A timed-out, rate-limited or failing server, or no answer at all,
/// keeps the session for the next try, as a failed "user/me" does.
bool refusesRenewal(const HttpResult& result)
{
    return !result.failure && result.status >= 400 && result.status < 500 && result.status != 408 &&
           result.status != 429;
}

} // namespace

BearerToken::BearerToken(ApiClient& client) : client_(client) {}

void BearerToken::change(const QString& token)
{
    token_ = token;
    ++revision_;
    // Otherwise a refresh() for the new identity would join the renewal begun for the old one and
    // get an empty result, since that one's revision is stale.
    flight_.forget();
    emit client_.identityChanged();
}

Task<BearerToken::Refresh> BearerToken::refresh()
{
    if (!isSet() || disposed_) {
        logLine("API") << "Cannot refresh: token is null or disposed";
        return readyTask(Refresh{});
    }
    if (flight_.isRunning())
        logLine("API") << "Waiting for existing token refresh...";
    return flight_.run([this] { return requestRefresh(); });
}

void BearerToken::dispose()
{
    disposed_ = true;
    renewals_.abortAll();
}

Task<BearerToken::Refresh> BearerToken::requestRefresh()
{
    logLine("API") << "Starting token refresh...";
    const auto revision = revision_;
    const auto call = ApiCall::json("POST", "auth/refresh", {});
    logLine("API") << call.request.method << call.path.forLog();
    const auto result = co_await renewals_.send(call.toSend(token_));
    if (isStale(revision))
        co_return Refresh{};
    if (!result.isOk()) {
        logLine("API") << "Token refresh error:" << describeForLog(result);
        co_return Refresh{.refused = refusesRenewal(result)};
    }
    const auto token = extractToken(result);
    if (!token) {
        logLine("API") << "Token refresh failed: could not extract token";
        // An accepted answer without a usable token counts as a refusal, whereas a 503 above
        // leaves refused false.
        co_return Refresh{.refused = true};
    }
    logLine("API") << "Token refreshed successfully";
    // Set directly and not through change(): the revision stays as it is, so work begun under the
    // previous token does not become stale.
    const auto previous = std::exchange(token_, *token);
    emit client_.accessTokenRefreshed(*token, previous);
    co_return Refresh{token};
}

} // namespace jorvex
