#include "tools/devserver/Sockets.h"

#include <QJsonDocument>
#include <QWebSocket>

namespace jorvex::devserver {

Sockets::~Sockets()
{
    for (auto* socket : peers_.keys())
        socket->disconnect(this);
}

void Sockets::add(std::unique_ptr<QWebSocket> owned, const Peer& peer)
{
    auto* socket = owned.release();
    socket->setParent(this);
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { remove(socket); });
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket, peer](const QString& text) {
        emit frameReceived(socket, peer, QJsonDocument::fromJson(text.toUtf8()).object(), text);
    });
    changePresence(peer.userId, [&] { peers_.insert(socket, peer); });
}

void Sockets::send(const QString& text, const Filter& to)
{
    for (auto* socket : peers_.keys()) {
        if (peers_.contains(socket) && to(peers_[socket]))
            socket->sendTextMessage(text);
    }
}

void Sockets::close(const Filter& which)
{
    for (auto* socket : peers_.keys()) {
        if (peers_.contains(socket) && which(peers_[socket])) {
            socket->close();
            remove(socket);
        }
    }
}

void Sockets::cutAll()
{
    for (auto* socket : peers_.keys())
        socket->abort();
    for (auto* socket : peers_.keys())
        remove(socket);
}

int Sockets::count(const QString& userId) const
{
    return int(std::ranges::count(peers_, userId, &Peer::userId));
}

void Sockets::simulatePresence(const QString& userId, bool online)
{
    changePresence(userId, [&] {
        if (online)
            simulated_.insert(userId);
        else
            simulated_.remove(userId);
    });
}

void Sockets::remove(QWebSocket* socket)
{
    if (!peers_.contains(socket))
        return;
    socket->disconnect(this);
    socket->deleteLater();
    changePresence(peers_.value(socket).userId, [&] { peers_.remove(socket); });
}

void Sockets::changePresence(const QString& userId, const std::function<void()>& change)
{
    const bool wasOnline = isOnline(userId);
    change();
    if (isOnline(userId) != wasOnline)
        emit presenceChanged(userId, !wasOnline);
}

QString frameText(const QJsonObject& frame)
{
    return QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact));
}

} // namespace jorvex::devserver
