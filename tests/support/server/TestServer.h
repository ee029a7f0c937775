#pragma once

#include "support/server/Faults.h"
#include "tools/devserver/DevServer.h"

#include <QTemporaryDir>

namespace jorvex {
namespace devserver {
struct Wallets;
}

/// The data of an answer; throws when the server refused.
QJsonObject accepted(const devserver::Response& response);

/// Calls an endpoint directly with the token of a session, as its device would. A path lies under the API's
/// base and may carry a query.
devserver::Response callWithToken(devserver::DevServer& server, const QString& token, const QString& method,
                                  const QString& path, const QJsonObject& body = {});

/// Another user, or the same one on a phone, who calls the endpoints directly: every answer is there at
/// once, no fault hits it, and it is not among the requests that the server logs.
class Actor {
public:
    using Response = devserver::Response;

    Actor(devserver::DevServer& server, const QString& username);

    const QString& id() const { return userId_; }
    /// A good token of this actor's own session.
    QString token() const;

    /// A path lies under the API's base and may carry a query.
    Response call(const QString& method, const QString& path, const QJsonObject& body = {}) const;
    Response get(const QString& path) const { return call("GET", path); }
    Response post(const QString& path, const QJsonObject& body = {}) const
    {
        return call("POST", path, body);
    }
    Response put(const QString& path, const QJsonObject& body = {}) const { return call("PUT", path, body); }
    Response remove(const QString& path) const { return call("DELETE", path); }
    void sendFrame(const QString& type, const QJsonObject& data) const;
    void setOnline(bool online) const;

    // These throw when the server refuses. Users are given by login name; each returns the chat's id.
    QString chatWith(const QString& username) const;
    QString createGroup(const QString& name, const QStringList& usernames) const;
    QString createChannel(const QString& name, const QStringList& usernames) const;
    /// Returns the message as the server stored it. `more` adds to the request or overrides its members.
    QJsonObject sendText(const QString& chatId, const QString& text, const QJsonObject& more = {}) const;

private:
    QString createChat(devserver::ChatKind kind, const QString& name, const QStringList& usernames) const;

    devserver::DevServer& server_;
    QString userId_;
};

namespace detail {
/// A base class, so that the folder and the client's clock are in place before the server starts.
struct ServerSurroundings {
    ServerSurroundings() { devserver::setTimeSource(Clock::now); }
    QTemporaryDir folder;
};
} // namespace detail

/// The development server inside a test: it starts with the three demo users and no chats, and records what
/// passes through it. Users are given by login name.
class TestServer : private detail::ServerSurroundings, public devserver::DevServer {
public:
    TestServer();

    /// Sets the environment through which the client finds and trusts this server.
    void pointClientHere() const;
    const QString& password() const { return options().demoPassword; }

    devserver::User& user(const QString& username) { return backend().accounts().named(username); }
    QString userId(const QString& username) { return user(username).uuid; }
    devserver::Chat& chat(const QString& chatId) { return backend().chats().chat(chatId); }
    /// One more user, with the password of the demo users.
    devserver::User& addUser(const QString& username);
    Actor as(const QString& username) { return {*this, username}; }
    /// Signs the user in on a device without the client's help.
    QString issueToken(const QString& username, const QString& deviceId = "test-device");

    devserver::Faults& faults() { return faults_; }
    const devserver::Faults& faults() const { return faults_; }
    void setSetting(const QString& key, const QJsonValue& value) { backend().settings()[key] = value; }
    /// Sends any event to the user's sockets.
    void push(const QString& username, const QString& type, const QJsonObject& fields = {});
    /// Every token is refused until it has been refreshed.
    void expireTokens();
    /// The user's tokens cannot even be refreshed. Nobody is told.
    void revokeSessions(const QString& username);
    void cutSockets() { backend().sockets().cutAll(); }
    int socketCount(const QString& username) { return backend().sockets().count(userId(username)); }

    /// Puts money into the user's wallet and sets its PIN, as a top-up and the PIN page would.
    void fundWallet(const QString& username, qint64 cents, const QString& pin);
    qint64 walletBalance(const QString& username);
    devserver::Wallets& wallets();

    /// The requests that came over the network and fit a pattern such as "POST /auth/refresh" or "/chat/*".
    QList<devserver::HttpRequest> requests(const QString& pattern = "*") const;
    int requestCount(const QString& pattern = "*") const { return int(requests(pattern).size()); }
    /// The frames that clients sent; of one type, or all.
    QList<QJsonObject> frames(const QString& type = {}) const;
    /// Those frames as their clients wrote them.
    QByteArrayList writtenFrames(const QString& type = {}) const;
    /// The events of a type that were meant for the user, whether or not a socket was there to take them.
    QList<QJsonObject> eventsFor(const QString& username, const QString& type);
    void clearLogs();

    const QString& lastSmsCode() const { return lastSmsCode_; }
    /// The readable text messages in the user's chats, or in one of them, oldest first within each.
    QStringList textsSeenBy(const QString& username, const QString& chatId = {});

private:
    bool intercept(const devserver::HttpRequest& request, const devserver::Responder& responder,
                   const std::function<devserver::Response()>& endpoint) override;

    devserver::Faults faults_;
    QList<devserver::HttpRequest> requests_;
    QList<std::pair<QJsonObject, QByteArray>> frames_;
    QList<std::pair<QString, QJsonObject>> events_;
    QString lastSmsCode_;
};

} // namespace jorvex
