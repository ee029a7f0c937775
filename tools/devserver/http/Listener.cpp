/*
 * Accepts HTTPS connections on a loopback port, turns Qt's requests into HttpRequest and passes
 * them to the handlers. A handler answers through a Responder, at once or later, and that writes
 * the HTTP response straight to the socket. Large bodies go out piece by piece as the socket
 * drains. suspend() and resume() stop and restart listening while port_ keeps the number.
 */
#include "tools/devserver/http/Listener.h"

#include <QHttpServerRequest>
#include <QMetaEnum>

namespace jorvex::devserver {
namespace {

constexpr qsizetype pieceSize = 1 << 20;

/// A socket encrypts all that it holds before it sends any, which for a large file would stall the server.
void writeInPieces(QSslSocket* socket, const QByteArray& body, qsizetype from)
{
    // Adds a piece only while less than one is waiting, in plain or encrypted form. The next step
    // is queued for when encrypted bytes have left, runs once and re-arms itself until the body is
    // used up. With the socket as context, it ends when the socket is destroyed.
    if (socket->bytesToWrite() + socket->encryptedBytesToWrite() < pieceSize) {
        socket->write(body.mid(from, pieceSize));
        from += pieceSize;
    }
    if (from < body.size()) {
        QObject::connect(
            socket, &QSslSocket::encryptedBytesWritten, socket, [=] { writeInPieces(socket, body, from); },
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
}

} // namespace

void Responder::send(const Response& response) const
{
    // The responder may outlive its connection: the QPointer turns null when the socket is
    // destroyed, and a closing socket is skipped too.
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState)
        return;
    // Written by hand, because QHttpServerResponder knows only the registered statuses.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
    for (const auto& [name, value] : response.headers.asKeyValueRange())
        head += name + ": " + value + "\r\n";
    // The length is that of the whole body, even for HEAD, which sends none of it, and for large
    // bodies, of which only the first piece follows here.
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n";
    socket_->write(headOnly_ ? head : head + response.body.left(pieceSize));
    if (!headOnly_ && response.body.size() > pieceSize)
        writeInPieces(static_cast<QSslSocket*>(socket_.data()), response.body, pieceSize);
}

void Responder::breakOff() const
{
    if (!socket_)
        return;
    // Promises 64 bytes but sends one, so the client sees a truncated answer. disconnectFromHost()
    // still flushes what was written before it closes.
    socket_->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 64\r\n\r\n{");
    socket_->disconnectFromHost();
}

Listener::Listener(quint16 port, const QSslConfiguration& identity, Handlers handlers)
    : handlers_(std::move(handlers)), server_(new QSslServer(this)), port_(port)
{
    constexpr int patientHandshakeMs = 60'000; // The client may share this thread, and be busy.
    server_->setSslConfiguration(identity);
    server_->setHandshakeTimeout(patientHandshakeMs);
    resume();
    // With port 0 the system has chosen one by now. Keeping its number lets resume() listen on the
    // same port later.
    port_ = server_->serverPort();
    // Must follow resume(), since QAbstractHttpServer expects a server that is already listening.
    bind(server_);
    connect(this, &Listener::newWebSocketConnection, this, [this] {
        while (hasPendingWebSocketConnections())
            handlers_.socket(nextPendingWebSocketConnection());
    });
}

void Listener::suspend()
{
    if (!server_->isListening())
        return;
    for (auto* socket : server_->findChildren<QTcpSocket*>())
        socket->abort();
    server_->close();
    // Possible only after close() has released the port. The socket is bound but does not listen,
    // so the number stays taken while clients are refused.
    reservation_.bind(QHostAddress::LocalHost, port_, QAbstractSocket::ReuseAddressHint);
}

void Listener::resume()
{
    // Releases the reserved port, which listen() needs next. In the constructor nothing is
    // reserved yet and this does nothing.
    reservation_.abort();
    if (!server_->isListening() && !server_->listen(QHostAddress::LocalHost, port_))
        throw std::runtime_error(
            QString("cannot listen on port %1: %2").arg(port_).arg(server_->errorString()).toStdString());
}

bool Listener::handleRequest(const QHttpServerRequest& incoming, QTcpSocket* socket)
{
    const auto methods = QMetaEnum::fromType<QHttpServerRequest::Method>();
    // Qt's key is "Get" or "Post"; capitals are what HttpRequest::matches() compares with. Path
    // and query stay encoded, because query() decodes values itself after splitting.
    HttpRequest request{.method = QString(methods.valueToKey(int(incoming.method()))).toUpper(),
                        .path = incoming.url().path(QUrl::FullyEncoded),
                        .queryString = incoming.url().query(QUrl::FullyEncoded),
                        .body = incoming.body()};
    for (const auto& [name, value] : incoming.headers())
        request.headers.insert(name.toLower(), value);

    // Sends small answers at once instead of holding them back to fill a packet.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const Responder responder(socket, request.method == "HEAD");
    if (request.header("Upgrade").toLower() == "websocket")
        return handlers_.upgrade(request, responder);
    handlers_.request(request, responder);
    return true;
}

} // namespace jorvex::devserver
