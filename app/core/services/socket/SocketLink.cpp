#include "core/services/socket/SocketLink.h"

#include "core/network/ApiConfig.h"
#include "core/network/HttpTransport.h"
#include "core/utils/Log.h"

#include <QRegularExpression>
#include <QWebSocket>

namespace jorvex {
namespace {

constexpr quint64 largestFrameBytes = 32 * 1024 * 1024;
/// How long frames are handed on before the window gets its turn.
constexpr Duration sliceLength = 4ms;

/// Qt names the status of a handshake that the server turned down only in its error text.
bool refusesToken(const QString& error)
{
    static const QRegularExpression unauthorized(R"(status code: 401\b)");
    return error.contains(unauthorized);
}

} // namespace

QUrl socketAddress(const QString& token)
{
    QUrl address(ApiConfig::baseUrl() + "/ws");
    address.setScheme(address.scheme() == "http" ? "ws" : "wss");
    address.setQuery("device_type=windows&token=" + QUrl::toPercentEncoding(token).replace("%20", "+"));
    return address;
}

SocketLink::SocketLink(const QUrl& address, Duration handshakeLimit) : socket_(new QWebSocket)
{
    logLine("WS") << "Connecting to:" << address.toString(QUrl::RemoveQuery);
    socket_->setSslConfiguration(tlsConfiguration());
    socket_->setMaxAllowedIncomingMessageSize(largestFrameBytes);

    connect(socket_, &QWebSocket::connected, this, [this] {
        open_ = true;
        handshakeDeadline_.stop();
        handshake_.reset();
        emit opened();
    });
    connect(socket_, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
        backlog_.append(text);
        nextSlice_.start();
    });
    nextSlice_.setSingleShot(true);
    nextSlice_.callOnTimeout(this, [this] { deliver(sliceLength); });
    connect(socket_, &QWebSocket::binaryMessageReceived, this,
            [] { logLine("WS") << "Ignoring non-string message: binary"; });
    connect(socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this] { tokenRefused_ = tokenRefused_ || refusesToken(socket_->errorString()); });
    // Queued, because Qt reports some failures from inside open() and sendTextMessage().
    connect(socket_, &QWebSocket::disconnected, this, [this] { end(closeText()); }, Qt::QueuedConnection);
    connect(
        socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
        [this] { end("Connection error: " + socket_->errorString()); }, Qt::QueuedConnection);

    handshakeDeadline_.once(handshakeLimit,
                            [this] { end("Connection timeout: WebSocket connection timeout"); });
    socket_->open(address);
}

SocketLink::~SocketLink()
{
    socket_->disconnect(this);
    if (socket_->isValid())
        socket_->close();
    socket_->deleteLater();
}

bool SocketLink::write(const QString& text)
{
    return socket_->isValid() && socket_->sendTextMessage(text) > 0;
}

bool SocketLink::deliver(QDeadlineTimer deadline)
{
    const QPointer alive(this);
    while (!backlog_.isEmpty()) {
        emit textReceived(backlog_.takeFirst());
        if (!alive)
            return false;
        if (deadline.hasExpired()) {
            nextSlice_.start();
            break;
        }
    }
    return true;
}

void SocketLink::end(const QString& logText)
{
    if (!deliver(QDeadlineTimer::Forever))
        return;
    logLine("WS") << logText;
    handshake_.reset();
    emit ended(tokenRefused_);
}

QString SocketLink::closeText() const
{
    const auto reason = socket_->closeReason();
    return QString("Connection closed, code=%1").arg(socket_->closeCode()) +
           (reason.isEmpty() ? QString() : ", reason=" + reason);
}

} // namespace jorvex
