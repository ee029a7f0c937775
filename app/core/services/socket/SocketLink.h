#pragma once

#include "core/async/Clock.h"
#include "core/async/UnderWay.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <optional>

class QWebSocket;

namespace jorvex {

/// The address of the event socket for a token.
QUrl socketAddress(const QString& token);

/// One attempt at a socket, and the socket once it is open. Its owner destroys it when it ends, even from
/// within its signals; it is silent from then on, so a superseded socket can change nothing.
class SocketLink : public QObject {
    Q_OBJECT

public:
    SocketLink(const QUrl& address, Duration handshakeLimit);
    ~SocketLink() override;

    bool isOpen() const { return open_; }
    bool write(const QString& text);

signals:
    void opened();
    void textReceived(const QString& text);
    /// With `tokenRefused` when the server turned the handshake down for the token.
    void ended(bool tokenRefused);

private:
    /// Hands on the waiting frames until the deadline, and tells whether this link has survived them.
    bool deliver(QDeadlineTimer deadline);
    void end(const QString& logText);
    QString closeText() const;

    QWebSocket* socket_;
    Timer handshakeDeadline_;
    std::optional<UnderWay> handshake_{std::in_place};
    bool open_ = false;
    bool tokenRefused_ = false;
    /// Qt reads every frame that has arrived in one go, which in a burst would freeze the window.
    QStringList backlog_;
    QTimer nextSlice_;
};

} // namespace jorvex
