#include "core/network/HttpTransport.h"

#include "core/network/HttpExchange.h"
#include "core/network/OneShotDevice.h"
#include "core/utils/Log.h"

#include <QCoreApplication>
#include <QHttpMultiPart>
#include <QPointer>
#include <QSet>
#include <QUuid>

namespace jorvex {

const Provider<HttpTransport> httpTransportProvider{Lifetime::process};

namespace {

/// Each certificate once. Qt reads the system's folder of authorities under each of its names, and where one
/// is a link to the other (as on Debian), every authority comes twice.
QList<QSslCertificate> distinct(const QList<QSslCertificate>& certificates)
{
    QList<QSslCertificate> kept;
    QSet<QSslCertificate> seen;
    for (const auto& certificate : certificates) {
        if (!seen.contains(certificate)) {
            seen.insert(certificate);
            kept.append(certificate);
        }
    }
    return kept;
}

} // namespace

QSslConfiguration tlsConfiguration()
{
    auto configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (const auto path = qEnvironmentVariable("JORVEX_CA_FILE"); !path.isEmpty()) {
        QFile file(path);
        const auto added =
            file.open(QIODevice::ReadOnly) ? QSslCertificate::fromDevice(&file) : QList<QSslCertificate>();
        if (added.isEmpty())
            logLine("API") << "No certificate in" << path;
        // An explicit list ends Qt's loading of the system's authorities on demand.
        static const auto system = distinct(QSslConfiguration::systemCaCertificates());
        configuration.setCaCertificates(system + added);
    }
    return configuration;
}

HttpTransport::HttpTransport() : manager_(new QNetworkAccessManager(this)) {}

void HttpTransport::renewConnections()
{
    logLine("API") << "An answer was out of step with its request; later requests take new connections";
    auto* old = std::exchange(manager_, new QNetworkAccessManager(this));
    // Deleting the pool closes its connections. A reply is still its child while it says it is destroyed.
    const auto closeWhenDone = [old] {
        if (old->findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly).isEmpty())
            old->deleteLater();
    };
    for (auto* reply : old->findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly))
        connect(reply, &QObject::destroyed, old, closeWhenDone, Qt::QueuedConnection);
    closeWhenDone();
}

QNetworkRequest HttpTransport::request(const QUrl& url) const
{
    if (!tls_)
        tls_ = tlsConfiguration();
    QNetworkRequest request(url);
    request.setSslConfiguration(*tls_);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // Over HTTP/2, Qt takes a 401 for a challenge of its own to answer and withholds the body.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    return request;
}

Task<HttpResult> HttpTransport::send(HttpRequest wanted)
{
    if (wanted.cancel.isCancelled())
        return readyTask(HttpResult{HttpFailure::cancelled});
    // The manager would also read files and resources.
    if (wanted.url.scheme() != "https" && wanted.url.scheme() != "http")
        return readyTask(HttpResult{HttpFailure::unreachable});

    auto outgoing = request(wanted.url);
    if (!wanted.headers.contains("X-Request-Id"))
        wanted.headers.insert("X-Request-Id", QUuid::createUuid().toByteArray(QUuid::WithoutBraces));
    for (const auto& [name, value] : wanted.headers.asKeyValueRange())
        outgoing.setRawHeader(name, value);

    QNetworkReply* reply = nullptr;
    if (wanted.form) {
        auto form = wanted.form->open();
        if (!form)
            return readyTask(HttpResult{HttpFailure::fileError});
        reply = manager_->sendCustomRequest(outgoing, wanted.method, form.get());
        form.release()->setParent(reply);
    } else if (wanted.carriesBody()) {
        auto* body = new OneShotDevice(deviceOver(wanted.body));
        reply = manager_->sendCustomRequest(outgoing, wanted.method, body);
        body->setParent(reply);
    } else if (wanted.method == "HEAD") {
        reply = manager_->head(outgoing);
    } else {
        reply = manager_->sendCustomRequest(outgoing, wanted.method);
    }
    auto* exchange = new HttpExchange(reply, std::move(wanted));
    connect(exchange, &HttpExchange::strayAnswer, this, &HttpTransport::renewConnections);
    return exchange->result();
}

void releaseReply(QNetworkReply& reply)
{
    // A reply still under way is stopped on the next turn, after what its connection's thread has already
    // sent it: then its connection lets go of it at once, and a failure already on its way is not doubled.
    QMetaObject::invokeMethod(
        &reply,
        [&reply] {
            // Only an answer that the client itself refused in mid-answer is stopped; one that the server
            // refused, or whose connection has already failed, is ending on its own.
            const auto status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (reply.isRunning() && reply.error() == QNetworkReply::NoError && status >= 200 && status < 300)
                reply.abort();
            // Not deleteLater(): posted from inside an event of the reply's own, a deferred deletion waits
            // until control drops below the loop level of that moment, and a caller that runs queued calls
            // from the top level and then only nested loops (as the window's drivers do) would keep every
            // reply. A finished reply that nobody listens to can go on the next turn of whichever loop runs.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [released = QPointer(&reply)] { delete released.get(); },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void HttpTransport::abortAll()
{
    for (auto* exchange : findChildren<HttpExchange*>())
        exchange->abort(HttpFailure::cancelled);
}

} // namespace jorvex
