#pragma once

#include "core/utils/Json.h"

namespace jorvex {

/// The code of a failure that the client found itself: no answer, or none that it could read.
inline constexpr qint64 clientFailureCode = -1;

/// A failure without payload, which converts to a response of any type.
struct ApiFailure {
    qint64 code = clientFailureCode;
    QString message;
    /// The status of the HTTP answer; 0 when there was none.
    int httpStatus = 0;
};

namespace detail {
ApiFailure unreadablePayload(const QString& call, const std::exception& error);
} // namespace detail

/// The result of a REST call. `ApiResponse<>` holds the envelope's "data" as Json, which is null when
/// absent; `ApiResponse<T>` holds it as std::optional<T>.
template <class T = Json>
struct ApiResponse {
    using Payload = std::conditional_t<std::is_same_v<T, Json>, Json, std::optional<T>>;

    qint64 code = 0;
    /// The server's own text, which localizeServerMessage makes fit to show, or a text of the client.
    QString message;
    Payload data;
    int httpStatus = 0;

    ApiResponse() = default;
    ApiResponse(qint64 code, QString message, Payload data = {}, int httpStatus = 0)
        : code(code), message(std::move(message)), data(std::move(data)), httpStatus(httpStatus)
    {
    }
    ApiResponse(ApiFailure failure)
        : ApiResponse(failure.code, std::move(failure.message), {}, failure.httpStatus)
    {
    }

    bool isSuccess() const { return code == 0; }
    /// Whether the failure says nothing about the request itself: no usable answer, or a busy server.
    bool isRetryable() const
    {
        return code == clientFailureCode || httpStatus >= 500 || httpStatus == 408 || httpStatus == 429;
    }
    bool hasData() const
    {
        if constexpr (std::is_same_v<T, Json>)
            return !data.isNull();
        else
            return data.has_value();
    }
    /// The code and message, to pass on as a response of another type.
    ApiFailure failure() const { return {code, message, httpStatus}; }

    /// Converts the payload if there is one. A converter that throws makes the response a failure, which is
    /// logged under the name of the call.
    template <class Read, class Record = std::invoke_result_t<Read, const Json&>>
        requires std::is_same_v<T, Json>
    ApiResponse<Record> read(Read fromJson, const QString& call = QStringLiteral("a payload")) const
    {
        if (!hasData())
            return failure();
        try {
            return {code, message, std::invoke(fromJson, data), httpStatus};
        } catch (const std::exception& error) {
            return detail::unreadablePayload(call, error);
        }
    }
};

} // namespace jorvex
