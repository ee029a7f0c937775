#pragma once

#include "core/network/ApiPath.h"
#include "core/network/RetryPolicy.h"
#include "core/utils/OrderedJson.h"

namespace jorvex {

struct RequestOptions {
    CancelToken cancel;
    /// No token refresh and no phone-binding notice.
    bool skipAuthRecovery = false;
    /// For a POST that does no harm when it arrives twice. Any other, unless its body carries a client id
    /// such as "msg_id", is not retried once it may have been delivered.
    bool repeatable = false;
    /// For a GET that may be asked for again within the throttle's time with nothing changed between: it is
    /// not throttled, and a twin in flight still answers it. A read after a change of this client needs no
    /// flag: no GET begun before that change answers or throttles it.
    bool fresh = false;
    /// For a GET that follows a change that the server has announced: a twin in flight may have been
    /// answered before the change, so this one is sent by itself, and is not throttled either.
    bool afterChange = false;
};

/// One request of the REST client, with the rules for sending it: whether it may go out again, whether it
/// renews a refused token, and whether a twin in flight may answer it. It knows how it goes out over the
/// wire, with whatever token is current at each attempt.
struct ApiCall {
    ApiPath path;
    HttpRequest request;
    RetryPolicy retry = RetryPolicy::never;
    bool skipAuthRecovery = false;
    bool shared = false;
    bool throttled = false;

    /// A JSON request that sends the body as these bytes, and none when they are empty. Its members decide
    /// whether the request may be sent again.
    static ApiCall json(const QByteArray& method, const ApiPath& path, const RequestOptions& options,
                        QByteArray body = {}, const Json& members = {});
    /// The body is an object or an array; anything else sends none.
    static ApiCall json(const QByteArray& method, const ApiPath& path, const QJsonValue& body,
                        const RequestOptions& options);
    /// The members go out in their order; they are read back only to decide on repeats.
    static ApiCall json(const QByteArray& method, const ApiPath& path, const OrderedJson& body,
                        const RequestOptions& options);

    /// The request as it goes out now: at its address, with the bearer token when there is one, and in the
    /// interface's language.
    HttpRequest toSend(const QString& token) const;
};

} // namespace jorvex
