#pragma once

#include "core/network/ApiResponse.h"
#include "core/network/HttpTransport.h"

namespace jorvex {

/// What an exchange means to its caller: the server's envelope, or the failure in the interface language.
/// Only a 2xx answer can be a success.
ApiResponse<> responseOf(const HttpResult& result);

ApiFailure failureOf(HttpFailure failure);
ApiFailure clientUnavailableFailure();
ApiFailure requestFailure();
QString sessionExpiredText();
/// For the log: the failure, or the status.
QString describeForLog(const HttpResult& result);

} // namespace jorvex
