#pragma once

#include "core/network/HttpTransport.h"
#include "core/utils/Json.h"

namespace jorvex {

/// Which failures of a request may be answered by sending it again.
enum class RetryPolicy {
    never,
    /// Transport failures before the server can have seen the request.
    unlessDelivered,
    transportFailures,
    /// Also the statuses with which a proxy gives up on a slow upload.
    video,
    /// Also a gateway's errors.
    videoChunk,
};

RetryPolicy jsonRetryPolicy(const QByteArray& method, const QString& path, const Json& body, bool repeatable);
RetryPolicy uploadRetryPolicy(const QString& path);
bool shouldRetry(RetryPolicy policy, const HttpResult& result);

} // namespace jorvex
