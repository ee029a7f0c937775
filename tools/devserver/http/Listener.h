#pragma once

#include "tools/devserver/http/Http.h"

#include <QAbstractHttpServer>
#include <QPointer>
#include <QSslServer>
#include <QTcpSocket>

namespace jorvex::devserver {

/// The way back to the client that sent a request. It may be kept and used later.
class Responder {
public:
    Responder(QTcpSocket* socket, bool headOnly) : socket_(socket), headOnly_(headOnly) {}

    void send(const Response& response) const;
    /// Closes the connection in the middle of the answer. Closing before its first byte would not do: HTTP
    /// libraries take that for a stale connection and silently send the request again.
    void breakOff() const;
    bool sharesConnectionWith(const Responder& other) const { return socket_ && socket_ == other.socket_; }

private:
    QPointer<QTcpSocket> socket_;
    bool headOnly_;
};

/// HTTPS and WebSocket upgrades on one loopback port.
class Listener : public QAbstractHttpServer {
public:
    struct Handlers {
        std::function<void(const HttpRequest&, const Responder&)> request;
        /// Tells whether to open the socket; if not, it answers through the responder.
        std::function<bool(const HttpRequest&, const Responder&)> upgrade;
        std::function<void(std::unique_ptr<QWebSocket>)> socket;
    };

    /// Port 0 picks a free one. Throws when the port cannot be had.
    Listener(quint16 port, const QSslConfiguration& identity, Handlers handlers);

    quint16 port() const { return port_; }
    /// Cuts the HTTP connections and refuses new ones, but keeps the port for resume().
    void suspend();
    void resume();

private:
    bool handleRequest(const QHttpServerRequest& incoming, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

    Handlers handlers_;
    QSslServer* server_;
    QTcpSocket reservation_;
    quint16 port_;
};

} // namespace jorvex::devserver
