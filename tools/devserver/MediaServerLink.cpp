/*
 * Speaks the Janus protocol over one WebSocket: each connection creates a session, attaches a
 * handle to the room plug-in, reports itself ready and then sends what has queued up. Replies find
 * their way back by the transaction number that send() puts on each message. When the socket
 * disconnects, the session and handle are forgotten, the queued requests get an empty reply, and a
 * new attempt follows a second later.
 */
#include "tools/devserver/MediaServerLink.h"

#include <QJsonDocument>
#include <QNetworkRequest>

namespace jorvex::devserver {
namespace {

// How long a request may wait in the queue for a handle.
constexpr int requestLimitMs = 5000;
// The media server forgets a session that has been silent for a minute.
constexpr int keepAliveMs = 20'000;
constexpr int reconnectMs = 1000;

QString transactionId()
{
    // Shared by all links and never reset, so a number from before a reconnect cannot match a
    // newer request.
    static quint64 next = 0;
    return QString("server-%1").arg(++next);
}

} // namespace

MediaServerLink::MediaServerLink(QUrl server, std::function<QString()> token, std::function<void()> ready)
    : server_(std::move(server)), token_(std::move(token)), ready_(std::move(ready))
{
    connect(&socket_, &QWebSocket::connected, this, [this] {
        send({{"janus", "create"}}, [this](const QJsonObject& reply) {
            // Stored before the attach is sent, because send() adds the session's id from here.
            sessionId_ = reply["data"]["id"].toInteger();
            send({{"janus", "attach"}, {"plugin", roomPlugin}}, [this](const QJsonObject& attached) {
                // From here on isReady() holds, so requests that the ready callback makes go out
                // at once. The flush after it covers a callback that makes none.
                handleId_ = attached["data"]["id"].toInteger();
                ready_();
                flush();
            });
        });
    });
    connect(&socket_, &QWebSocket::disconnected, this, [this] {
        // Zeroed before the queue is failed: a callback that answers failure with a new request
        // then has it queued and not sent on the closed socket.
        sessionId_ = handleId_ = 0;
        failAll();
        reconnect_.start(reconnectMs);
    });
    connect(&socket_, &QWebSocket::textMessageReceived, this, &MediaServerLink::receive);
    reconnect_.setSingleShot(true);
    connect(&reconnect_, &QTimer::timeout, this, &MediaServerLink::open);
    keepAlive_.setInterval(keepAliveMs);
    connect(&keepAlive_, &QTimer::timeout, this, [this] {
        if (sessionId_)
            send({{"janus", "keepalive"}, {"session_id", sessionId_}}, {});
    });
    keepAlive_.start();
    open();
}

MediaServerLink::~MediaServerLink()
{
    // Aborting the socket can signal a disconnect, which would run callbacks and start the
    // reconnect timer on an object that is going away.
    socket_.disconnect(this);
    socket_.abort();
}

// Attaches a second handle and joins the room as a subscriber to that one publisher, since the
// answer to such a join lists the streams. Without a session the callback gets an empty list at
// once.
void MediaServerLink::publisherStreams(quint64 room, const QString& pin, qint64 feed,
                                       std::function<void(QJsonArray)> done)
{
    if (!sessionId_) {
        done({});
        return;
    }
    send({{"janus", "attach"}, {"plugin", roomPlugin}},
         [this, room, pin, feed, done](const QJsonObject& reply) {
             const auto handle = reply["data"]["id"].toInteger();
             if (reply["janus"] != "success" || handle == 0) {
                 done({});
                 return;
             }
             const QJsonObject join{{"request", "join"},
                                    {"ptype", "subscriber"},
                                    {"room", qint64(room)},
                                    {"pin", pin},
                                    {"streams", QJsonArray{QJsonObject{{"feed", feed}}}}};
             send({{"janus", "message"}, {"handle_id", handle}, {"body", join}},
                  [this, handle, done](const QJsonObject& answer) {
                      // Detached whether or not the join succeeded, so that handles do not pile up
                      // in the session.
                      send({{"janus", "detach"}, {"handle_id", handle}}, {});
                      const auto data = answer["plugindata"]["data"].toObject();
                      done(data["videoroom"] == "attached" ? data["streams"].toArray() : QJsonArray{});
                  });
         });
}

void MediaServerLink::request(const QJsonObject& body, Reply reply)
{
    // Queued even when the link is ready, which keeps requests in the order they were made. The
    // timer below then finds nothing left to expire.
    waiting_.append({body, std::move(reply)});
    if (isReady())
        flush();
    QTimer::singleShot(requestLimitMs, this, [this] { expireWaiting(); });
}

void MediaServerLink::open()
{
    QNetworkRequest request(server_);
    request.setRawHeader("Sec-WebSocket-Protocol", "janus-protocol");
    socket_.open(request);
}

void MediaServerLink::send(QJsonObject message, Reply reply)
{
    const auto transaction = transactionId();
    message["transaction"] = transaction;
    message["token"] = token_();
    // The session's own create goes out while the id is still 0 and so carries none.
    if (sessionId_ && !message.contains("session_id"))
        message["session_id"] = sessionId_;
    if (reply)
        replies_.insert(transaction, std::move(reply));
    socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void MediaServerLink::flush()
{
    for (auto& waiting : std::exchange(waiting_, {})) {
        send({{"janus", "message"}, {"handle_id", handleId_}, {"body", waiting.body}},
             [reply = std::move(waiting.reply)](const QJsonObject& answer) {
                 // A refusal by the plug-in can arrive as a "success" with an "error" inside its
                 // data, so both are checked.
                 const auto data = answer["plugindata"]["data"].toObject();
                 reply(answer["janus"] == "success" && !data.contains("error") ? data : QJsonObject{});
             });
    }
}

void MediaServerLink::receive(const QString& text)
{
    const auto message = QJsonDocument::fromJson(text.toUtf8()).object();
    const auto kind = message["janus"].toString();
    // An asynchronous request is acknowledged first and answered by an event under its transaction.
    if (kind == "ack")
        return;
    // Taking the reply out means it runs once at most. Events that belong to no known transaction
    // find nothing here and are dropped.
    if (const auto reply = replies_.take(message["transaction"].toString())) {
        if (kind == "error" && handleId_ == 0) {
            // A refused session or handle leaves nothing to work with; start again later.
            socket_.close();
            return;
        }
        reply(message);
    }
}

void MediaServerLink::failAll()
{
    replies_.clear();
    // The queue is swapped for an empty one first, so a request made by a callback joins the new
    // queue and is not failed along with the old.
    for (auto& waiting : std::exchange(waiting_, {}))
        waiting.reply({});
}

void MediaServerLink::expireWaiting()
{
    // The 50 ms of slack let a timer that fires slightly early still expire its own request:
    // anything 4950 ms old or more goes. The queue is in order of age, so the loop can stop at the
    // first younger one.
    const auto limit = QDateTime::currentDateTimeUtc().addMSecs(-requestLimitMs + 50);
    while (!waiting_.isEmpty() && waiting_.first().since <= limit)
        waiting_.takeFirst().reply({});
}

} // namespace jorvex::devserver
