#pragma once

#include "core/async/Clock.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QUrl>
#include <QWebSocket>

namespace jorvex {

/// The media server's signalling: JSON over one WebSocket, a session, and handles on its room plug-in.
/// Every request carries the current token. A ping every two seconds that goes unanswered for two more
/// counts as a lost connection, as does a closed socket.
class RoomSignalling : public QObject {
    Q_OBJECT

public:
    using Reply = std::function<void(const QJsonObject& answer)>;

    explicit RoomSignalling(QUrl server, QObject* parent = nullptr);
    ~RoomSignalling() override;

    void setToken(const QString& token) { token_ = token; }
    void open();
    /// Ends the session and the connection; nothing is reported afterwards.
    void close();
    bool isOpen() const { return socket_.state() == QAbstractSocket::ConnectedState; }

    /// Makes the session; the answer is a "success" with data.id, or an "error".
    void createSession(Reply reply);
    void attach(Reply reply);
    /// A request to a handle's plug-in; the answer is its synchronous reply or the event that answers it.
    void message(qint64 handle, const QJsonObject& body, const QJsonObject& jsep, Reply reply);
    /// A local candidate; an empty one says that there are no more.
    void trickle(qint64 handle, int mLineIndex, const QString& candidate);
    void detach(qint64 handle);

signals:
    void opened();
    /// The connection went, or stopped answering.
    void lost();
    /// Anything for a handle that no request waits for: plug-in events, "webrtcup", "hangup", "trickle".
    void handleEvent(qint64 handle, const QJsonObject& message);
    /// The media server refused the token.
    void tokenRefused();

private:
    void send(QJsonObject message, Reply reply = {});
    void receive(const QString& text);
    void drop();

    QUrl server_;
    QWebSocket socket_;
    QString token_;
    qint64 session_ = 0;
    QHash<QString, Reply> replies_;
    Timer ping_;
    Timer pongDeadline_;
    Timer keepAlive_;
    bool closing_ = false;
};

} // namespace jorvex
