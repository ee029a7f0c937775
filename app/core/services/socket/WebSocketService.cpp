#include "core/services/socket/WebSocketService.h"

#include "core/async/Await.h"
#include "core/services/socket/SocketRecovery.h"
#include "core/utils/Log.h"

namespace jorvex {
namespace {

constexpr int maxQueuedFrames = 500;
constexpr Duration readinessBudget = 8s;
constexpr Duration readinessPoll = 50ms;
constexpr int readinessAttempts = 2;

} // namespace

const Provider<WebSocketService> webSocketServiceProvider{
    Lifetime::process,
    [] { return std::make_unique<WebSocketService>(appLifecycleProvider(), connectivityProvider()); }};

WebSocketService::WebSocketService(AppLifecycle& lifecycle, Connectivity& connectivity)
    : connection_(std::make_unique<SocketConnection>()),
      keepAlive_(std::make_unique<SocketKeepAlive>(*connection_, [this] { send({"ping"}); })),
      recovery_(std::make_unique<SocketRecovery>(*connection_, *keepAlive_, lifecycle, connectivity))
{
    const auto* connection = connection_.get();
    connect(connection, &SocketConnection::opened, this, &WebSocketService::onOpened);
    connect(connection, &SocketConnection::stateChanged, this, &WebSocketService::stateChanged);
    connect(connection, &SocketConnection::textReceived, this, &WebSocketService::onText);
    connect(connection, &SocketConnection::reconnected, this,
            [this] { handlers_.dispatch("reconnected", QJsonObject()); });
    connect(connection, &SocketConnection::tokenRefused, this, [this](const QString& token) {
        if (tokenRecovery_)
            tokenRecovery_(token);
    });
    connect(keepAlive_.get(), &SocketKeepAlive::latencyChanged, this, &WebSocketService::latencyChanged);
}

WebSocketService::~WebSocketService()
{
    logLine("WS") << "Disposing WebSocket service";
}

WSConnectionState WebSocketService::state() const
{
    return connection_->state();
}

qint64 WebSocketService::latencyMs() const
{
    return keepAlive_->latencyMs();
}

QString WebSocketService::registerHandler(const QString& type, const QObject* context,
                                          EventHandlers::Handler handler)
{
    return handlers_.add(type, context, std::move(handler));
}

void WebSocketService::unregisterHandler(const QString& handle)
{
    handlers_.remove(handle);
}

bool WebSocketService::send(WSMessage message, bool queueIfDisconnected)
{
    message.seq = ++outgoingSeq_;
    if (isConnected()) {
        if (message.type == "ping")
            serverTime_.ping(*message.seq, Clock::now());
        return write(message);
    }
    if (queueIfDisconnected && message.type != "ping" && message.type != "pong")
        enqueue(message);
    return false;
}

void WebSocketService::subscribeChats(const QStringList& chatIds)
{
    subscribedChatIds_.unite({chatIds.begin(), chatIds.end()});
    send({.type = "subscribe", .data = QJsonObject{{"chat_ids", QJsonArray::fromStringList(chatIds)}}});
}

void WebSocketService::sendTyping(const QString& chatId, bool typing)
{
    send({.type = "typing",
          .data = QJsonObject{{"chat_id", chatId}, {"action", typing ? "start" : "stop"}},
          .order = {"chat_id", "action"}});
}

void WebSocketService::queryOnlineStatus(const QStringList& userIds)
{
    send({.type = "online", .data = QJsonObject{{"user_ids", QJsonArray::fromStringList(userIds)}}});
}

Task<bool> WebSocketService::ensureConnected()
{
    if (isConnected() || connection_->isTokenCleared())
        co_return isConnected();
    const auto token = resolveWebSocketToken();
    if (token.isEmpty())
        co_return false;

    const auto deadline = Clock::elapsed() + readinessBudget;
    int attempts = connection_->isAttempting() ? 1 : 0;
    while (!isConnected() && !connection_->isTokenCleared() && Clock::elapsed() < deadline) {
        const bool sameSession = !connection_->hasToken() || connection_->token() == token;
        if (sameSession && !connection_->isAttempting() && attempts++ < readinessAttempts)
            connection_->open(token, true);
        co_await delay(std::min(readinessPoll, deadline - Clock::elapsed()));
    }
    logLine("WS") << "Interactive connection readiness:" << isConnected();
    co_return isConnected();
}

QString WebSocketService::resolveWebSocketToken() const
{
    if (connection_->hasToken())
        return connection_->token();
    try {
        const auto stored = storedToken_ ? storedToken_().trimmed() : QString();
        logLine("WS") << (stored.isEmpty() ? "Cannot ensure connection without an auth token"
                                           : "Recovered auth token from secure storage");
        return stored;
    } catch (const std::exception& error) {
        logLine("WS") << "Failed to recover persisted auth token:" << error.what();
        return {};
    }
}

void WebSocketService::followSession(const QString& token)
{
    const bool changed = std::exchange(sessionToken_, token) != token;
    if (!token.isEmpty() && changed) {
        logLine("WS Provider") << "Connecting due to auth change...";
        connection_->open(token);
    } else if (token.isEmpty() && connection_->hasToken()) {
        // Also when the session never became authenticated: a refresh may have opened the socket.
        sendQueue_.clear();
        subscribedChatIds_.clear();
        connection_->closeAndClearToken();
    }
}

void WebSocketService::applyRefreshedHttpToken(const QString& token)
{
    if (token.isEmpty())
        return;
    logLine("WS") << "applyRefreshedHttpToken -> force reconnect";
    connection_->forceReconnect(token);
}

void WebSocketService::onOpened()
{
    if (!sendQueue_.isEmpty())
        logLine("WS") << "Flushing" << sendQueue_.size() << "queued messages";
    for (const auto& frame : std::exchange(sendQueue_, {}))
        write(frame);
    if (!subscribedChatIds_.isEmpty()) {
        logLine("WS") << "Re-subscribing to" << subscribedChatIds_.size() << "chats";
        subscribeChats(subscribedChatIds_.values());
    }
}

void WebSocketService::onText(const QString& text)
{
    const auto arrival = Clock::now();
    WSMessage message;
    try {
        message = WSMessage::parse(text);
    } catch (const JsonError& error) {
        logLine("WS") << "Parse error:" << error.what();
        return;
    }

    logLine("WS") << "Received:" << message.type;
    const Json frame(*message.data);
    emit messageReceived(message);
    handlers_.dispatch(message.type, frame);
    if (message.type == "pong") {
        serverTime_.pong(message.seq, frame["time"], arrival);
        keepAlive_->onPong();
    }
}

void WebSocketService::enqueue(const WSMessage& frame)
{
    if (sendQueue_.size() >= maxQueuedFrames) {
        logLine("WS") << "Queue full, dropping:" << frame.type;
        return;
    }
    sendQueue_.append(frame);
    logLine("WS") << "Queued message:" << frame.type << QString("(queue: %1)").arg(sendQueue_.size());
}

bool WebSocketService::write(const WSMessage& frame)
{
    if (connection_->write(frame.toJsonString())) {
        logLine("WS") << "Sent:" << frame.type;
        return true;
    }
    logLine("WS") << "Send error: the socket has closed";
    enqueue(frame);
    return false;
}

} // namespace jorvex
