#pragma once

#include "core/async/Task.h"
#include "core/services/socket/EventHandlers.h"
#include "core/services/socket/ServerTime.h"
#include "core/services/socket/WSMessage.h"
#include "core/state/Container.h"

#include <QSet>

namespace jorvex {

class AppLifecycle;
class Connectivity;
class SocketConnection;
class SocketKeepAlive;
class SocketRecovery;

/// The one event socket of the session. It heals itself; handlers survive reconnects, and catch up on what
/// they missed when the event "reconnected" comes:
///
///     socket.registerHandler("typing", this, [this](const Json& frame) { ... });
class WebSocketService : public QObject {
    Q_OBJECT

public:
    /// Reads the token that the protected store holds; empty when there is none.
    using StoredToken = std::function<QString()>;
    /// Renews a token that the server has refused.
    using TokenRecovery = std::function<void(const QString& token)>;

    WebSocketService(AppLifecycle& lifecycle, Connectivity& connectivity);
    ~WebSocketService() override;

    WSConnectionState state() const;
    bool isConnected() const { return state() == WSConnectionState::connected; }
    /// The round trip of the last answered ping.
    qint64 latencyMs() const;
    ServerTime& serverTime() { return serverTime_; }

    /// Calls the handler with the whole frame of every event of this type, for as long as the context lives.
    /// A handler may throw (a JsonError, say): that is logged and the other handlers still run.
    QString registerHandler(const QString& type, const QObject* context, EventHandlers::Handler handler);
    /// Only for a handler that must stop before its context goes.
    void unregisterHandler(const QString& handle);

    /// Tells whether the frame was written now.
    bool send(WSMessage message, bool queueIfDisconnected = true);
    /// The subscriptions are renewed after every reconnect, until sign-out.
    void subscribeChats(const QStringList& chatIds);
    void sendTyping(const QString& chatId, bool typing);
    /// The answers arrive as "online_status" events.
    void queryOnlineStatus(const QStringList& userIds);

    /// For interactive features: whether the socket is connected within eight seconds.
    Task<bool> ensureConnected();

    /// Follows the session: called on its every change, with its token while it is authenticated and with
    /// an empty one otherwise.
    void followSession(const QString& token);
    /// Reconnects with the token that the REST client has just renewed.
    void applyRefreshedHttpToken(const QString& token);
    void setStoredTokenReader(StoredToken reader) { storedToken_ = std::move(reader); }
    void setTokenRecovery(TokenRecovery recovery) { tokenRecovery_ = std::move(recovery); }

signals:
    void stateChanged(WSConnectionState state);
    void latencyChanged();
    /// Every incoming frame, before its handlers run.
    void messageReceived(const WSMessage& message);

private:
    QString resolveWebSocketToken() const;
    void onOpened();
    void onText(const QString& text);
    void enqueue(const WSMessage& frame);
    bool write(const WSMessage& frame);

    EventHandlers handlers_;
    ServerTime serverTime_;
    StoredToken storedToken_;
    TokenRecovery tokenRecovery_;
    QString sessionToken_;
    qint64 outgoingSeq_ = 0;
    QList<WSMessage> sendQueue_;
    QSet<QString> subscribedChatIds_;
    std::unique_ptr<SocketConnection> connection_;
    std::unique_ptr<SocketKeepAlive> keepAlive_;
    std::unique_ptr<SocketRecovery> recovery_;
};

/// Lives as long as the process.
extern const Provider<WebSocketService> webSocketServiceProvider;

} // namespace jorvex
