#pragma once

#include <QJsonObject>
#include <QSet>

class QWebSocket;

namespace jorvex::devserver {

/// Who is at the other end of an event socket.
struct Peer {
    QString userId;
    QString sessionId;
};

/// The open event sockets, and with them who is online.
class Sockets : public QObject {
    Q_OBJECT

public:
    using Filter = std::function<bool(const Peer&)>;

    ~Sockets() override;

    void add(std::unique_ptr<QWebSocket> socket, const Peer& peer);
    void send(const QString& text, const Filter& to);
    /// Ends sockets after what was sent to them has left.
    void close(const Filter& which);
    /// Ends every socket as a broken network would.
    void cutAll();

    int count(const QString& userId) const;
    bool isOnline(const QString& userId) const { return count(userId) > 0 || simulated_.contains(userId); }
    /// Makes a user count as online without a socket.
    void simulatePresence(const QString& userId, bool online);

signals:
    /// The frame as read, and as written.
    void frameReceived(QWebSocket* socket, const Peer& peer, const QJsonObject& frame, const QString& text);
    void presenceChanged(const QString& userId, bool online);

private:
    void remove(QWebSocket* socket);
    void changePresence(const QString& userId, const std::function<void()>& change);

    QHash<QWebSocket*, Peer> peers_;
    QSet<QString> simulated_;
};

/// A frame as it travels.
QString frameText(const QJsonObject& frame);

} // namespace jorvex::devserver
