/*
 * Decides whether a failed request may be sent again. A path, and for JSON calls the method and
 * body too, is first turned into a policy, which shouldRetry then weighs against the result of one
 * attempt. Attempts are not counted here, so a caller must bound them itself.
 */
#include "core/network/RetryPolicy.h"

#include "core/utils/Json.h"

namespace jorvex {

namespace {

/// A repeat would send another SMS, use up a code, pay for a transcription twice or hold up a sign-out.
bool isNeverRepeated(const QString& path, const Json& body)
{
    return path == "/auth/register/send-code" || path.startsWith("/user/phone/") ||
           (path == "/auth/register" && !body["phone_code"].isNull()) || path == "/upload/desktop-chunk" ||
           path.startsWith("/message/voice/transcribe") || path == "/auth/logout";
}

/// The server recognises a repeat by this id.
bool carriesClientId(const Json& body)
{
    return !body["msg_id"].text().isEmpty() || !body["request_id"].text().isEmpty();
}

// Leaves out the caller's own cancel and the failures that a repeat would probably meet again.
bool isTransient(HttpFailure failure)
{
    return failure != HttpFailure::cancelled && failure != HttpFailure::badCertificate &&
           failure != HttpFailure::tooLarge && failure != HttpFailure::fileError;
}

} // namespace

RetryPolicy jsonRetryPolicy(const QByteArray& method, const QString& path, const Json& body, bool repeatable)
{
    if (isNeverRepeated(path, body))
        return RetryPolicy::never;
    // A POST with neither id and repeatable false gets unlessDelivered; a GET or PUT gets
    // transportFailures by its method alone.
    return method != "POST" || repeatable || carriesClientId(body) ? RetryPolicy::transportFailures
                                                                   : RetryPolicy::unlessDelivered;
}

RetryPolicy uploadRetryPolicy(const QString& path)
{
    if (path == "/upload/video")
        return RetryPolicy::video;
    if (path == "/upload/video-chunk")
        return RetryPolicy::videoChunk;
    return RetryPolicy::never;
}

bool shouldRetry(RetryPolicy policy, const HttpResult& result)
{
    if (policy == RetryPolicy::never || (policy == RetryPolicy::unlessDelivered && result.mayHaveArrived))
        return false;
    if (result.failure)
        return isTransient(*result.failure);
    // From here the server has answered: 408 and 499 are repeated under both video policies, 503
    // under videoChunk alone, and 500 under none.
    if (result.status == 408 || result.status == 499)
        return policy == RetryPolicy::video || policy == RetryPolicy::videoChunk;
    return result.status >= 502 && result.status <= 504 && policy == RetryPolicy::videoChunk;
}

} // namespace jorvex
