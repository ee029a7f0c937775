#pragma once

#include "core/network/ApiCall.h"
#include "core/network/ApiConfig.h"
#include "core/network/ApiResponse.h"
#include "core/network/BearerToken.h"

namespace jorvex {

struct UploadOptions {
    CancelToken cancel;
    ProgressCallback onSendProgress;
    Duration sendTimeout = 300s;
};

template <class Read>
concept JsonReader = std::invocable<Read, const Json&>;

/// The REST client. A call never throws: whatever happens, it yields an ApiResponse. Identical GETs in
/// flight share one request and a repeat within 300 ms fails as cancelled, unless a call of this client that
/// changes something ended between their starts; a refused token is refreshed and the request replayed (its
/// `BearerToken`); transport failures are retried three times.
///
///     const auto raw = co_await api.post("chat/create", QJsonObject{{"name", name}});
///     const auto user = co_await api.get(ApiPath("user") / id, &User::fromJson);
class ApiClient : public QObject {
    Q_OBJECT

public:
    template <class Read>
    using Typed = Task<ApiResponse<std::invoke_result_t<Read, const Json&>>>;

    /// A GET asked for again within this time of its twin's start fails as throttled.
    static constexpr Duration getThrottle = 300ms;

    ApiClient();

    Task<ApiResponse<>> get(const ApiPath& path, const RequestOptions& options = {});
    /// The body is an object or an array; anything else sends none.
    Task<ApiResponse<>> post(const ApiPath& path, const QJsonValue& body = {},
                             const RequestOptions& options = {});
    /// For a body whose exact form matters: its members go out in the order in which they were added.
    Task<ApiResponse<>> post(const ApiPath& path, const OrderedJson& body,
                             const RequestOptions& options = {});
    Task<ApiResponse<>> put(const ApiPath& path, const QJsonValue& body = {},
                            const RequestOptions& options = {});
    Task<ApiResponse<>> put(const ApiPath& path, const OrderedJson& body, const RequestOptions& options = {});
    /// DELETE.
    Task<ApiResponse<>> remove(const ApiPath& path, const RequestOptions& options = {});
    Task<ApiResponse<>> upload(const ApiPath& path, const FormData& form, const UploadOptions& options = {});
    /// Streams a file of the file assistant into the target, which a failure leaves as it was.
    Task<ApiResponse<>> downloadAssistantFile(QString id, QString targetPath, CancelToken cancel = {},
                                              ProgressCallback onProgress = {});

    /// An answer that the reader refuses is taken for one meant for another request: the GET goes out once
    /// more, on a new connection.
    template <JsonReader Read>
    Typed<Read> get(const ApiPath& path, Read fromJson, const RequestOptions& options = {})
    {
        return readGet(path, std::move(fromJson), options);
    }
    /// The body is either form that the untyped post takes; a braced one is a QJsonValue.
    template <class Body = QJsonValue, JsonReader Read>
    Typed<Read> post(const ApiPath& path, const Body& body, Read fromJson, const RequestOptions& options = {})
    {
        return read(post(path, body, options), std::move(fromJson), "POST " + path.forLog());
    }
    template <class Body = QJsonValue, JsonReader Read>
    Typed<Read> put(const ApiPath& path, const Body& body, Read fromJson)
    {
        return read(put(path, body), std::move(fromJson), "PUT " + path.forLog());
    }

    /// The bearer token; empty when there is none.
    const QString& token() const { return token_.value(); }
    bool hasToken() const { return token_.isSet(); }
    /// Another token is another identity.
    void setToken(const QString& token);
    void clearToken();
    /// Grows with every change of identity. A refresh is none: its token belongs to the same account.
    quint64 identityRevision() const { return token_.revision(); }
    /// Runs or joins the token refresh and yields the new token. Its failure signs nobody out.
    Task<std::optional<QString>> refreshTokenSilently();
    /// For a refusal of the token outside a REST call, such as the event socket's handshake: renews the token
    /// as a refused call would, which signs out when the server will not renew it.
    Task<> recoverRefusedToken(QString token);

    /// Cuts the requests in flight; every later call fails without being sent.
    void dispose();

signals:
    void identityChanged();
    void accessTokenRefreshed(const QString& token, const QString& previous);
    /// The server refused to renew the token, which the client has dropped.
    void tokenExpired();
    void phoneBindRequired();

private:
    template <class Read>
    Typed<Read> read(Task<ApiResponse<>> call, Read fromJson, QString name)
    {
        const auto response = co_await call;
        auto typed = response.read(fromJson, name);
        if (isOutOfStep(response, typed))
            distrustConnections();
        co_return typed;
    }
    template <class Read>
    Typed<Read> readGet(ApiPath path, Read fromJson, RequestOptions options)
    {
        const auto name = "GET " + path.forLog();
        const auto response = co_await get(path, options);
        auto typed = response.read(fromJson, name);
        if (!isOutOfStep(response, typed))
            co_return typed;
        distrustConnections();
        // By itself, since its twins hold the same stray answer.
        options.afterChange = true;
        co_return (co_await get(path, options)).read(std::move(fromJson), name);
    }
    /// A good envelope whose payload the reader refused.
    template <class Record>
    static bool isOutOfStep(const ApiResponse<>& response, const ApiResponse<Record>& typed)
    {
        return response.isSuccess() && response.hasData() && !typed.isSuccess();
    }
    void distrustConnections();

    Task<ApiResponse<>> respond(ApiCall call);
    Task<HttpResult> perform(ApiCall call);
    Task<HttpResult> awaitTwin(Task<HttpResult> twin);
    Task<HttpResult> recover(ApiCall call, Task<HttpResult> firstAttempt);
    Task<HttpResult> attempt(const ApiCall& call);
    bool shouldRefreshToken(const ApiCall& call, const HttpResult& result) const;
    bool throttles(const QString& key);
    bool isStale(quint64 revision) const { return disposed_ || token_.isStale(revision); }
    void triggerLogout();
    void maybeNotifyPhoneBindRequired(const ApiResponse<>& response);

    HttpTransport transport_;
    /// Qt opens only a few connections to a host, so long uploads have their own and never hold up a call.
    HttpTransport uploads_;
    BearerToken token_{*this};
    KeyedSingleFlight<QString, HttpResult> pendingGets_;
    /// The calls other than GETs that have ended; it keys the twins and the repeats of a GET.
    quint64 changes_ = 0;
    QHash<QString, Duration> getStarts_;
    std::optional<Duration> lastPhoneBindNotice_;
    bool disposed_ = false;
};

extern const Provider<ApiClient> apiClientProvider;

} // namespace jorvex
