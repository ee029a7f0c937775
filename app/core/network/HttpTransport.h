#pragma once

#include "core/async/Clock.h"
#include "core/async/Coordination.h"
#include "core/network/FormData.h"
#include "core/state/Container.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>

namespace jorvex {

/// The TLS settings of every connection: the system's authorities and those in the file that
/// JORVEX_CA_FILE names. The peer is always verified.
QSslConfiguration tlsConfiguration();

/// Why an exchange ended without a whole answer.
enum class HttpFailure {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    cancelled,
    connectionError,
    /// The connection could not be opened for a reason of this machine's own.
    unreachable,
    tooLarge,
    /// A file to send could not be read, or the target of a download not written.
    fileError,
    /// The answer was another request's, which the connection delivered out of step. This request may
    /// have arrived, and its own answer is lost.
    strayAnswer,
    unknown,
};

/// The total is -1 while it is unknown. A transfer that is not cancelled outlives whoever awaits it, so the
/// callback guards what it captures.
using ProgressCallback = std::function<void(qint64 done, qint64 total)>;

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;
    /// Sent in place of the body.
    std::optional<FormData> form;
    /// The body of a 2xx answer goes into this file instead of into memory. Only a whole body replaces it.
    QString targetFile;
    /// When given, the file takes only an answer with status 200 and exactly this content type.
    QByteArray targetContentType;
    /// The most that the answer's body may hold; by default 32 MiB in memory and anything in a file.
    std::optional<qint64> maxBytes;
    Duration connectTimeout = 30s;
    /// The longest pause while the body goes out.
    Duration sendTimeout = 60s;
    /// The longest pause while the answer is awaited or comes in.
    Duration receiveTimeout = 30s;
    CancelToken cancel;
    ProgressCallback onSendProgress;
    ProgressCallback onReceiveProgress;

    bool carriesBody() const { return method == "POST" || method == "PUT"; }
};

struct HttpResult {
    std::optional<HttpFailure> failure;
    /// 0 with a failure.
    int status = 0;
    /// By lower-case name.
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;
    /// False only when the server cannot have seen the request.
    bool mayHaveArrived = false;

    bool isOk() const { return status >= 200 && status < 300; }
};

/// One pool of HTTP connections. It keeps no cookies and follows no redirect, so a token goes only where
/// it was sent. Each request carries an id of its own in "X-Request-Id"; an answer that names another is
/// refused, and later requests take new connections.
class HttpTransport : public QObject {
public:
    HttpTransport();

    /// One exchange, with its time-outs on the Clock. It never throws.
    Task<HttpResult> send(HttpRequest request);
    /// Ends every exchange in flight as cancelled.
    void abortAll();
    /// For an answer that cannot be the one asked for: one meant for another request, or bytes that none
    /// asked for, have put a connection out of step, and each later answer on it would belong to the request
    /// before. Since Qt cannot close one connection of its pool, later requests take new connections, and
    /// the old ones close once the exchanges still on them have ended.
    void renewConnections();

    /// For callers that stream a reply themselves: `manager().get(request(url))`.
    QNetworkAccessManager& manager() { return *manager_; }
    QNetworkRequest request(const QUrl& url) const;

private:
    /// Made on first use, because loading the authorities is slow.
    mutable std::optional<QSslConfiguration> tls_;
    /// A child, as are the pools that it replaced until their last reply has gone.
    QNetworkAccessManager* manager_;
};

/// Lets go of a reply, which stops it if it is still under way. The stop waits for the next turn: an abort
/// fails the reply, and an answer already on its way from the connection's thread would fail it a second
/// time, which Qt refuses with a warning. Deleting it alone is not enough either: until the deletion, a reply
/// dropped in mid-answer can strand the next request on its connection. The caller has disconnected from it.
void releaseReply(QNetworkReply& reply);

/// For media and other transfers. The REST client has a pool of its own, so they never hold up a call.
extern const Provider<HttpTransport> httpTransportProvider;

} // namespace jorvex
