/*
 * Turns the raw outcome of an HTTP exchange into the response that callers see, with texts in the
 * interface language. responseOf() first sorts out exchanges that failed in transport, then
 * answers whose body is no JSON object, and only then reads the envelope's code, message and data.
 * Server messages pass through a filter on the way, while failures found by the client get fixed
 * texts and the code clientFailureCode.
 */
#include "core/network/Envelope.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/utils/Log.h"

namespace jorvex {

namespace {

constexpr auto messageCollection = "jorvex_messages";

/// Hides a database error that has leaked into a message.
QString sanitizeServerMessage(const QString& message)
{
    // The markers are compared with the lower-cased message, so each has to be in lower case
    // itself: "MongoServerError" is caught by "mongo", but a marker "Mongo" would match nothing.
    static constexpr std::array markers{
        "not authorized on",  "command {", "$db:", messageCollection, "messages_", "server selection timeout",
        "connection refused", "topology",  "mongo"};
    const auto lower = message.toLower();
    if (std::ranges::none_of(markers, [&](const char* marker) { return lower.contains(marker); }))
        return message.trimmed();
    return pickText("消息服务暂时不可用，请稍后重试", "消息服務暫時不可用，請稍後重試",
                    "Message service is temporarily unavailable. Please try again later.");
}

QString unexpectedErrorText()
{
    return pickText("发生未知错误", "發生未知錯誤", "Unknown error occurred.");
}

QString invalidFormatText()
{
    return pickText("响应格式错误", "響應格式錯誤", "Invalid response format.");
}

QString statusText(int status)
{
    if (status == 401)
        return sessionExpiredText();
    if (status == 403)
        return pickText("没有权限", "沒有權限", "Permission denied.");
    if (status == 404)
        return pickText("请求的资源不存在", "請求的資源不存在", "Requested resource not found.");
    // Takes whatever the checks above left over below 500, so a 409 gets the general request
    // failure and a 502 the busy text.
    if (status < 500)
        return requestFailure().message;
    return pickText("服务器繁忙，请稍后重试", "服務器繁忙，請稍後重試",
                    "Server is busy. Please try again later.");
}

QString failureText(HttpFailure failure)
{
    // There is no default, so that a compiler can warn when a new HttpFailure has no text; the
    // cases that break share the general text below.
    switch (failure) {
    case HttpFailure::connectionTimeout:
        return pickText("连接超时，请检查网络", "連接超時，請檢查網絡",
                        "Connection timed out. Check your network.");
    case HttpFailure::sendTimeout:
        return pickText("发送超时，请检查网络", "發送超時，請檢查網絡",
                        "Request send timed out. Check your network.");
    case HttpFailure::receiveTimeout:
        return pickText("服务器响应超时", "服務器響應超時", "Server response timed out.");
    case HttpFailure::badCertificate:
        return pickText("证书验证失败", "證書驗證失敗", "Certificate validation failed.");
    case HttpFailure::cancelled:
        return pickText("请求已取消", "請求已取消", "Request was cancelled.");
    case HttpFailure::connectionError:
        return pickText("网络连接失败，请检查网络设置", "網絡連接失敗，請檢查網絡設置",
                        "Network connection failed. Check your network settings.");
    case HttpFailure::unreachable:
        return pickText("无法连接服务器，请检查网络", "無法連接服務器，請檢查網絡",
                        "Unable to reach the server. Check your network.");
    case HttpFailure::tooLarge:
        return invalidFormatText();
    case HttpFailure::fileError:
        return unexpectedErrorText();
    case HttpFailure::strayAnswer:
    case HttpFailure::unknown:
        break;
    }
    return pickText("网络异常，请稍后重试", "網絡異常，請稍後重試", "Network error. Please try again later.");
}

} // namespace

ApiResponse<> responseOf(const HttpResult& result)
{
    if (result.failure)
        return failureOf(*result.failure);

    const auto status = result.status;
    const auto body = Json::tryParse(result.body).value_or(Json());
    if (!body.isObject()) {
        // A 200 with an HTML page becomes code -1, which is retryable, while a 404 with one keeps
        // 404 as both code and status.
        return result.isOk() ? ApiFailure{clientFailureCode, invalidFormatText(), status}
                             : ApiFailure{status, statusText(status), status};
    }
    // toLongLong() gives 0 for text that is not a number, and 0 is the success code for a 2xx
    // answer.
    const qint64 code = body["code"].text().toLongLong();
    // A 2xx answer with a code other than 0 also comes through here: it keeps its data, but
    // isSuccess() is false.
    if (result.isOk())
        return {code, sanitizeServerMessage(body["message"].text()), body["data"], status};

    const auto message = body["message"].text(pickText("服务器错误", "服務器錯誤", "Server error."));
    // The status stands in for a code of 0, so that a refused request cannot read as a success: a
    // 409 with code 0 yields 409, one with code 1203 yields 1203.
    return ApiFailure{code != 0 ? code : status, sanitizeServerMessage(message), status};
}

ApiFailure failureOf(HttpFailure failure)
{
    // httpStatus stays 0, and the client's code makes isRetryable() true for each of these
    // failures, a cancelled one included.
    return {clientFailureCode, failureText(failure)};
}

QString describeForLog(const HttpResult& result)
{
    // For an answered request only the status is given, which keeps the server's message and body
    // out of the log.
    return result.failure ? failureOf(*result.failure).message : QString::number(result.status);
}

ApiFailure clientUnavailableFailure()
{
    return {clientFailureCode, pickText("客户端已释放", "客戶端已釋放", "Client unavailable.")};
}

ApiFailure requestFailure()
{
    return {clientFailureCode, localized("request_failed")};
}

QString sessionExpiredText()
{
    return localized("session_expired");
}

ApiFailure detail::unreadablePayload(const QString& call, const std::exception& error)
{
    // The exception's text goes to the log only; the caller gets the general text.
    logLine("API") << "Unexpected error in" << call + ':' << error.what();
    return {clientFailureCode, unexpectedErrorText()};
}

} // namespace jorvex
