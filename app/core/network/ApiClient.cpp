#include "core/network/ApiClient.h"

#include "core/async/Await.h"
#include "core/i18n/AppLanguage.h"
#include "core/network/Envelope.h"
#include "core/network/RetryPolicy.h"
#include "core/utils/Log.h"

#include <QCoreApplication>

namespace jorvex {

namespace {

constexpr int maxRetries = 3;
constexpr Duration retryStep = 500ms;
/// One replay with a token that was renewed meanwhile, and one after a refresh of the request's own.
constexpr int maxReplays = 2;
constexpr Duration phoneBindNoticePause = 1s;
constexpr auto fileContentType = "application/octet-stream";

} // namespace

const Provider<ApiClient> apiClientProvider{Lifetime::process, [] {
                                                auto client = std::make_unique<ApiClient>();
                                                QObject::connect(QCoreApplication::instance(),
                                                                 &QCoreApplication::aboutToQuit, client.get(),
                                                                 &ApiClient::dispose);
                                                return client;
                                            }};

ApiClient::ApiClient()
{
    logLine("API") << "Initializing with baseUrl:" << ApiConfig::baseUrl();
}

Task<ApiResponse<>> ApiClient::get(const ApiPath& path, const RequestOptions& options)
{
    auto call = ApiCall::json("GET", path, options);
    call.shared = !options.afterChange && !path.path().startsWith("/auth/qr-login/");
    call.throttled = !options.fresh && !options.afterChange && path.path() != "/app/settings";
    // Addresses end up in the logs of proxies; headers do not.
    if (path.path().startsWith("/auth/qr-login/status/")) {
        if (const auto secret = call.path.take("secret"); !secret.isEmpty())
            call.request.headers.insert("X-QR-Secret", secret.toUtf8().simplified());
    }
    return respond(call);
}

Task<ApiResponse<>> ApiClient::post(const ApiPath& path, const QJsonValue& body,
                                    const RequestOptions& options)
{
    return respond(ApiCall::json("POST", path, body, options));
}

Task<ApiResponse<>> ApiClient::post(const ApiPath& path, const OrderedJson& body,
                                    const RequestOptions& options)
{
    return respond(ApiCall::json("POST", path, body, options));
}

Task<ApiResponse<>> ApiClient::put(const ApiPath& path, const QJsonValue& body, const RequestOptions& options)
{
    return respond(ApiCall::json("PUT", path, body, options));
}

Task<ApiResponse<>> ApiClient::put(const ApiPath& path, const OrderedJson& body,
                                   const RequestOptions& options)
{
    return respond(ApiCall::json("PUT", path, body, options));
}

Task<ApiResponse<>> ApiClient::remove(const ApiPath& path, const RequestOptions& options)
{
    return respond(ApiCall::json("DELETE", path, options));
}

Task<ApiResponse<>> ApiClient::upload(const ApiPath& path, const FormData& form, const UploadOptions& options)
{
    const HttpRequest request{.method = "POST",
                              .form = form,
                              .sendTimeout = options.sendTimeout,
                              .cancel = options.cancel,
                              .onSendProgress = options.onSendProgress};
    return respond({path, request, uploadRetryPolicy(path.path())});
}

Task<ApiResponse<>> ApiClient::downloadAssistantFile(QString id, QString targetPath, CancelToken cancel,
                                                     ProgressCallback onProgress)
{
    const HttpRequest request{.targetFile = targetPath,
                              .targetContentType = fileContentType,
                              .cancel = cancel,
                              .onReceiveProgress = onProgress};
    const auto path = ApiPath("chat/file-assistant") / id / "file";
    if (path.isValid()) {
        const auto result = co_await perform({path, request, RetryPolicy::transportFailures});
        if (!result.isOk())
            co_return responseOf(result);
        if (result.status == 200 && result.headers.value("content-type") == fileContentType)
            co_return ApiResponse<>();
    }
    co_return ApiFailure{clientFailureCode, pickText("文件不可用", "檔案無法使用", "File unavailable")};
}

void ApiClient::setToken(const QString& token)
{
    if (token != token_.value())
        token_.change(token);
}

void ApiClient::clearToken()
{
    token_.change({});
}

Task<std::optional<QString>> ApiClient::refreshTokenSilently()
{
    co_return (co_await token_.refresh()).token;
}

Task<> ApiClient::recoverRefusedToken(QString token)
{
    // Another token has taken its place meanwhile, and reaches the socket on its own.
    if (token != token_.value())
        co_return;
    const auto revision = token_.revision();
    const auto refresh = co_await token_.refresh();
    if (refresh.refused && !isStale(revision))
        triggerLogout();
}

void ApiClient::dispose()
{
    disposed_ = true;
    transport_.abortAll();
    uploads_.abortAll();
    token_.dispose();
}

Task<ApiResponse<>> ApiClient::respond(ApiCall call)
{
    if (disposed_)
        co_return clientUnavailableFailure();
    if (!call.path.isValid()) {
        logLine("API") << "Refused an invalid id in" << call.path.forLog();
        co_return requestFailure();
    }
    const auto revision = token_.revision();
    const auto result = co_await perform(call);
    // Whatever it did, the server has done it by now, so a GET that begins from here on may not be
    // answered by one that began before: the server may have read that one first.
    if (call.request.method != "GET")
        ++changes_;
    const auto response = responseOf(result);
    // Every answer of the API is an envelope: a good status with anything else, which the client fails
    // itself, is an answer to some other request.
    if (result.isOk() && !result.body.isEmpty() && response.code == clientFailureCode)
        distrustConnections();
    if (!call.skipAuthRecovery && !isStale(revision))
        maybeNotifyPhoneBindRequired(response);
    co_return response;
}

Task<HttpResult> ApiClient::perform(ApiCall call)
{
    // A GET that begins after a change of this client is no twin of one that began before it, nor a repeat:
    // it neither takes that one's answer nor is throttled by its start, so a read after a change always
    // gets the answer after it.
    const auto key = QString::number(changes_) + ':' + QString::number(token_.revision()) +
                     ":GET:" + call.path.url().toString();
    const auto send = [&] { return attempt(call); };
    if (call.shared && pendingGets_.isRunning(key))
        return awaitTwin(pendingGets_.run(key, send));
    if (call.throttled && throttles(key)) {
        logLine("API") << "GET throttled";
        return readyTask(HttpResult{HttpFailure::cancelled});
    }
    return recover(call, call.shared ? pendingGets_.run(key, send) : send());
}

Task<HttpResult> ApiClient::awaitTwin(Task<HttpResult> twin)
{
    logLine("API") << "Waiting for matching GET";
    const auto result = co_await twin;
    co_return result.isOk() ? result : HttpResult{HttpFailure::unknown};
}

bool ApiClient::throttles(const QString& key)
{
    const auto now = Clock::elapsed();
    getStarts_.removeIf([&](const auto& start) { return now - start.value() >= getThrottle; });
    if (getStarts_.contains(key))
        return true;
    getStarts_.insert(key, now);
    return false;
}

Task<HttpResult> ApiClient::attempt(const ApiCall& call)
{
    logLine("API") << call.request.method << call.path.forLog();
    return (call.request.form ? uploads_ : transport_).send(call.toSend(token()));
}

/// Sees a request through replays and retries, which are neither shared nor throttled. When the retries
/// fail too, the failure that started them stands.
Task<HttpResult> ApiClient::recover(ApiCall call, Task<HttpResult> firstAttempt)
{
    const auto revision = token_.revision();
    auto sentToken = token();
    auto result = co_await firstAttempt;
    std::optional<HttpResult> firstFailure;
    bool refreshed = false;

    for (int retries = 0, replays = 0;;) {
        logLine("API") << (result.isOk() ? "Response:" : "Error:") << describeForLog(result);
        if (result.isOk() || isStale(revision))
            break;
        if (!refreshed && shouldRefreshToken(call, result) && replays++ < maxReplays) {
            firstFailure.reset();
            refreshed = sentToken == token();
            const auto refresh = refreshed ? co_await token_.refresh() : BearerToken::Refresh{token()};
            if (isStale(revision))
                break;
            if (refresh.refused) {
                triggerLogout();
                break;
            }
            if (!refresh.token)
                co_return HttpResult{HttpFailure::connectionError};
        } else if (retries < maxRetries && shouldRetry(call.retry, result)) {
            firstFailure = firstFailure.value_or(result);
            logLine("API") << QString("Retrying request (attempt %1/%2):").arg(++retries).arg(maxRetries)
                           << call.path.forLog();
            // Another request's answer says nothing of the server: the repeat goes out at once, on a new
            // connection.
            if (result.failure != HttpFailure::strayAnswer)
                co_await delay(retries * retryStep);
            if (isStale(revision))
                break;
        } else {
            break;
        }
        sentToken = token();
        result = co_await attempt(call);
    }
    const bool isFinal = result.isOk() || result.failure == HttpFailure::cancelled;
    co_return isFinal ? result : firstFailure.value_or(result);
}

void ApiClient::distrustConnections()
{
    transport_.renewConnections();
    uploads_.renewConnections();
    token_.renewConnections();
}

bool ApiClient::shouldRefreshToken(const ApiCall& call, const HttpResult& result) const
{
    const auto& route = call.path.forLog();
    return result.status == 401 && hasToken() && !call.skipAuthRecovery && !route.contains("/auth/refresh") &&
           !route.contains("/auth/login");
}

void ApiClient::triggerLogout()
{
    logLine("API") << "Token expired, triggering logout";
    clearToken();
    emit tokenExpired();
}

void ApiClient::maybeNotifyPhoneBindRequired(const ApiResponse<>& response)
{
    const auto& message = response.message;
    if (response.code != 403 || !(message.contains("绑定手机号") || message.toLower().contains("bind phone")))
        return;
    const auto now = Clock::elapsed();
    if (lastPhoneBindNotice_ && now - *lastPhoneBindNotice_ < phoneBindNoticePause)
        return;
    lastPhoneBindNotice_ = now;
    emit phoneBindRequired();
}

} // namespace jorvex
