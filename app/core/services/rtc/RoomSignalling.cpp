/*
 * Carries JSON requests to the media server over one WebSocket and sorts what comes back. send()
 * stamps each request with a transaction, the token and the session, and keeps its reply in
 * replies_, where receive() finds it by the transaction; messages that match none go out as
 * handleEvent if they name a sender. The order is open(), the opened signal, createSession(), then
 * attach() and requests on handles. A connection that fails ends in drop(), which clears the
 * session and reports lost once.
 */
#include "core/services/rtc/RoomSignalling.h"

#include <QJsonDocument>
#include <QNetworkRequest>

namespace jorvex {
namespace {

constexpr Duration pingInterval = 2s;
constexpr Duration pongLimit = 2s;
// The media server ends a session that has been silent for a minute.
constexpr Duration keepAliveInterval = 25s;
constexpr int tokenRefusedCode = 403;

QString nextTransaction()
{
    // Shared by all instances, so no two requests in the process carry the same transaction: t1,
    // t2 and so on.
    static quint64 next = 0;
    return QString("t%1").arg(++next);
}

} // namespace

RoomSignalling::RoomSignalling(QUrl server, QObject* parent) : QObject(parent), server_(std::move(server))
{
    connect(&socket_, &QWebSocket::connected, this, [this] {
        ping_.every(pingInterval, [this] {
            socket_.ping();
            // A deadline that is already running is left alone; restarting it with each ping would
            // keep pushing it back, and a dead link might never be noticed.
            if (!pongDeadline_.isActive())
                pongDeadline_.once(pongLimit, [this] { drop(); });
        });
        emit opened();
    });
    connect(&socket_, &QWebSocket::pong, this, [this] { pongDeadline_.stop(); });
    connect(&socket_, &QWebSocket::disconnected, this, [this] { drop(); });
    // An attempt to connect that fails may never reach the connected state, so the error itself
    // has to end it; errors on a live connection are left to the other handlers.
    connect(&socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this] {
        if (socket_.state() != QAbstractSocket::ConnectedState)
            drop();
    });
    connect(&socket_, &QWebSocket::textMessageReceived, this, &RoomSignalling::receive);
}

RoomSignalling::~RoomSignalling()
{
    // The signals are cut first, or aborting could call drop() and emit lost from an object being
    // destroyed.
    socket_.disconnect(this);
    socket_.abort();
}

void RoomSignalling::open()
{
    closing_ = false;
    session_ = 0;
    replies_.clear();
    QNetworkRequest request(server_);
    request.setRawHeader("Sec-WebSocket-Protocol", "janus-protocol");
    socket_.open(request);
}

void RoomSignalling::close()
{
    // Set before the socket closes, so that the drop() which follows its disconnected signal stays
    // silent.
    closing_ = true;
    ping_.stop();
    pongDeadline_.stop();
    keepAlive_.stop();
    replies_.clear();
    // Sent while session_ is still set, because send() takes the session id from it.
    if (session_ && isOpen())
        send({{"janus", "destroy"}});
    session_ = 0;
    socket_.close();
}

void RoomSignalling::drop()
{
    ping_.stop();
    pongDeadline_.stop();
    keepAlive_.stop();
    session_ = 0;
    replies_.clear();
    if (socket_.state() != QAbstractSocket::UnconnectedState)
        socket_.abort();
    // Aborting above can re-enter drop() through the disconnected signal; the exchange lets only
    // the first pass emit lost.
    if (!std::exchange(closing_, true))
        emit lost();
}

void RoomSignalling::createSession(Reply reply)
{
    send({{"janus", "create"}}, [this, reply = std::move(reply)](const QJsonObject& answer) {
        if (answer["janus"] == "success") {
            session_ = answer["data"]["id"].toInteger();
            keepAlive_.every(keepAliveInterval, [this] { send({{"janus", "keepalive"}}); });
        }
        reply(answer);
    });
}

void RoomSignalling::attach(Reply reply)
{
    send({{"janus", "attach"}, {"plugin", "janus.plugin.videoroom"}}, std::move(reply));
}

void RoomSignalling::message(qint64 handle, const QJsonObject& body, const QJsonObject& jsep, Reply reply)
{
    QJsonObject request{{"janus", "message"}, {"handle_id", handle}, {"body", body}};
    if (!jsep.isEmpty())
        request["jsep"] = jsep;
    send(request, std::move(reply));
}

void RoomSignalling::trickle(qint64 handle, int mLineIndex, const QString& candidate)
{
    const auto value = candidate.isEmpty()
                           ? QJsonObject{{"completed", true}}
                           : QJsonObject{{"sdpMLineIndex", mLineIndex}, {"candidate", candidate}};
    send({{"janus", "trickle"}, {"handle_id", handle}, {"candidate", value}});
}

void RoomSignalling::detach(qint64 handle)
{
    if (isOpen() && session_)
        send({{"janus", "detach"}, {"handle_id", handle}});
}

void RoomSignalling::send(QJsonObject message, Reply reply)
{
    // Without a connection the request is discarded and its reply is never called, so callers
    // learn of it through lost.
    if (!isOpen())
        return;
    const auto transaction = nextTransaction();
    message["transaction"] = transaction;
    if (!token_.isEmpty())
        message["token"] = token_;
    if (session_ && !message.contains("session_id"))
        message["session_id"] = session_;
    if (reply)
        replies_.insert(transaction, std::move(reply));
    socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void RoomSignalling::receive(const QString& text)
{
    const auto message = QJsonDocument::fromJson(text.toUtf8()).object();
    const auto kind = message["janus"].toString();
    // An ack leaves the reply in the table, because the real answer follows later under the same
    // transaction.
    if (kind == "ack")
        return;
    if (kind == "error" && message["error"]["code"].toInt() == tokenRefusedCode)
        emit tokenRefused();
    if (kind == "timeout") {
        // The media server forgot the session: as good as a lost connection.
        drop();
        return;
    }
    if (const auto transaction = message["transaction"].toString(); replies_.contains(transaction)) {
        // Taken out before it runs, since a reply may send further requests and so change the
        // table.
        replies_.take(transaction)(message);
        return;
    }
    if (message.contains("sender"))
        emit handleEvent(message["sender"].toInteger(), message);
}

} // namespace jorvex
