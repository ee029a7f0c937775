/*
 * Gives tests a development server that they can steer and look into. An Actor plays another user
 * by handing requests and frames straight to the server's routes, with no network between.
 * TestServer logs what passes: intercept() notes the requests before the faults see them, and the
 * signals connected in the constructor note frames, pushed events and the last SMS code. The query
 * methods filter copies of these logs by pattern, type or user.
 */
#include "support/server/TestServer.h"
#include "tools/devserver/model/Wallets.h"

namespace jorvex {

using namespace devserver;

// Turns a refusal into an exception, so that a failed preparation ends the test there instead of
// showing up later as a puzzling result. Code 0 means success; data that is no object comes back
// empty.
QJsonObject accepted(const Response& response)
{
    if (response.code() != 0)
        throw std::runtime_error("the server refused: " + response.body.toStdString());
    return response.data().toObject();
}

// Splits the path at the question mark: "/chat/list?page=2" becomes the path "/chat/list" behind
// apiBase and the query "page=2". Without a question mark the query is empty. The body is sent as
// JSON even when it is empty, as "{}".
Response callWithToken(DevServer& server, const QString& token, const QString& method, const QString& path,
                       const QJsonObject& body)
{
    return server.routes().answer(server.backend(),
                                  {.method = method,
                                   .path = apiBase + path.section('?', 0, 0),
                                   .queryString = path.section('?', 1),
                                   .headers = {{"authorization", "Bearer " + token.toUtf8()}},
                                   .body = QJsonDocument(body).toJson()});
}

// Looks the user up once and keeps the id. The server is held by reference, so it has to outlive
// the actor.
Actor::Actor(DevServer& server, const QString& username)
    : server_(server), userId_(server.backend().accounts().named(username).uuid)
{
}

// Each user has one phone session, recognised by its device id, which later calls reuse. If its
// last token has expired, as after expireTokens(), the same session issues another; if the session
// is gone, as after revokeSessions(), a new one is added. An actor therefore goes on working while
// a test spoils the client's credentials.
QString Actor::token() const
{
    auto& accounts = server_.backend().accounts();
    const Device phone{"phone-of-" + userId_, "android", "Phone"};
    for (auto* session : accounts.sessionsOf(userId_)) {
        if (session->device.id == phone.id) {
            const auto token = session->tokens.last();
            return token.expiresAt > now() ? token.value : session->issueToken();
        }
    }
    return accounts.addSession(accounts.user(userId_), phone).tokens.last().value;
}

Response Actor::call(const QString& method, const QString& path, const QJsonObject& body) const
{
    return callWithToken(server_, token(), method, path, body);
}

void Actor::sendFrame(const QString& type, const QJsonObject& data) const
{
    // The frame is handled as coming from this user, without a socket being open for them.
    server_.routes().answerFrame(server_.backend(), userId_, {{"type", type}, {"data", data}});
}

void Actor::setOnline(bool online) const
{
    server_.backend().sockets().simulatePresence(userId_, online);
}

QString Actor::chatWith(const QString& username) const
{
    // A direct chat is created without a name.
    return createChat(ChatKind::direct, {}, {username});
}

QString Actor::createGroup(const QString& name, const QStringList& usernames) const
{
    return createChat(ChatKind::group, name, usernames);
}

QString Actor::createChannel(const QString& name, const QStringList& usernames) const
{
    return createChat(ChatKind::channel, name, usernames);
}

QJsonObject Actor::sendText(const QString& chatId, const QString& text, const QJsonObject& more) const
{
    const QJsonObject body{
        {"chat_id", chatId}, {"type", messageType::text}, {"content", QJsonObject{{"text", text}}}};
    return accepted(post("/message/send", merged(body, more)));
}

QString Actor::createChat(ChatKind kind, const QString& name, const QStringList& usernames) const
{
    QJsonArray ids;
    // Only the users named are listed; the creator's own id is not among them.
    for (const auto& username : usernames)
        ids.append(server_.backend().accounts().named(username).uuid);
    return accepted(post("/chat/create", {{"type", int(kind)}, {"name", name}, {"member_ids", ids}}))["uuid"]
        .toString();
}

TestServer::TestServer() : DevServer({.folder = folder.path()})
{
    connect(this, &DevServer::frameReceived, this,
            [this](const QString&, const QJsonObject& frame, const QString& text) {
                // Kept both parsed and as received, because parsing loses the exact text that
                // writtenFrames() returns.
                frames_.append({frame, text.toUtf8()});
            });
    connect(&backend(), &Backend::pushed, this,
            [this](const QString& userId, const QJsonObject& event) { events_.append({userId, event}); });
    // Each new code replaces the one before, whichever number it was sent to.
    connect(&backend(), &Backend::smsSent, this,
            [this](const QString&, const QString& code) { lastSmsCode_ = code; });
}

bool TestServer::intercept(const devserver::HttpRequest& request, const Responder& responder,
                           const std::function<Response()>& endpoint)
{
    // Logged first, so that requests() also finds those that a fault then fails or swallows.
    requests_.append(request);
    return faults_.intercept(request, responder, endpoint);
}

// Works through the environment of this process, so it has to run before the client reads these
// variables. All three origins lead to this one server, and the certificate file lets the client
// accept its TLS certificate.
void TestServer::pointClientHere() const
{
    qputenv("JORVEX_API_ORIGIN", origin().toUtf8());
    qputenv("JORVEX_MAP_ORIGIN", origin().toUtf8());
    qputenv("JORVEX_SITE_ORIGIN", origin().toUtf8());
    qputenv("JORVEX_CA_FILE", certificateFile().toLocal8Bit());
}

User& TestServer::addUser(const QString& username)
{
    // The display name is the user name with a capital: "anna" becomes "Anna".
    return backend().accounts().addUser(username, username.left(1).toUpper() + username.mid(1), password());
}

QString TestServer::issueToken(const QString& username, const QString& deviceId)
{
    return backend().openSession(user(username), {deviceId, "windows", "Test PC"}).tokens.last().value;
}

void TestServer::fundWallet(const QString& username, qint64 cents, const QString& pin)
{
    // The qualified name is needed: inside this class, plain fundWallet would find the member
    // function instead. The amount is in cents.
    devserver::fundWallet(backend(), userId(username), cents);
    // The PIN is set through the route, as the user would do it, and a refusal throws.
    accepted(as(username).post("/wallet/v2/pay-password", {{"password", pin}}));
}

qint64 TestServer::walletBalance(const QString& username)
{
    return wallets().of(userId(username)).balance;
}

Wallets& TestServer::wallets()
{
    return backend().state<Wallets>();
}

void TestServer::push(const QString& username, const QString& type, const QJsonObject& fields)
{
    backend().push(userId(username), type, fields);
}

// Moves the expiry of every token to 1970 but keeps the sessions, unlike revokeSessions().
void TestServer::expireTokens()
{
    for (auto& session : backend().accounts().sessions) {
        for (auto& token : session.tokens)
            token.expiresAt = QDateTime::fromSecsSinceEpoch(0);
    }
}

void TestServer::revokeSessions(const QString& username)
{
    // This takes away the sessions of all the user's devices, an Actor's phone included.
    backend().accounts().sessions.remove_if(
        [id = userId(username)](const Session& session) { return session.userId == id; });
}

QList<HttpRequest> TestServer::requests(const QString& pattern) const
{
    // Filters a copy, so the log stays whole and the order of arrival is kept.
    auto found = requests_;
    found.removeIf([&](const HttpRequest& request) { return !request.matches(pattern); });
    return found;
}

QList<QJsonObject> TestServer::frames(const QString& type) const
{
    QList<QJsonObject> found;
    for (const auto& [frame, text] : frames_) {
        // An empty type selects every frame.
        if (type.isEmpty() || frame["type"] == type)
            found.append(frame);
    }
    return found;
}

QByteArrayList TestServer::writtenFrames(const QString& type) const
{
    QByteArrayList found;
    for (const auto& [frame, text] : frames_) {
        // Chooses just as frames() does, so for the same type both lists have the same length and
        // order.
        if (type.isEmpty() || frame["type"] == type)
            found.append(text);
    }
    return found;
}

QList<QJsonObject> TestServer::eventsFor(const QString& username, const QString& type)
{
    // Events are logged by user id, so the name is translated first.
    const auto id = userId(username);
    QList<QJsonObject> found;
    for (const auto& [recipient, event] : std::as_const(events_)) {
        if (recipient == id && event["type"] == type)
            found.append(event);
    }
    return found;
}

// The last SMS code and the pending faults stay.
void TestServer::clearLogs()
{
    requests_.clear();
    frames_.clear();
    events_.clear();
}

// Reads the server's own chats, not what the client has loaded. Without a chat id the texts of all
// the user's chats are strung together, chat after chat.
QStringList TestServer::textsSeenBy(const QString& username, const QString& chatId)
{
    QStringList texts;
    for (const auto& chat : backend().chats().all) {
        const auto* member = chat.findMember(userId(username));
        if (!member || (!chatId.isEmpty() && chat.uuid != chatId))
            continue;
        for (const auto& message : chat.messages) {
            // The member decides which messages are visible to them; other kinds of message and
            // empty texts are left out.
            if (member->sees(message) && message.type == messageType::text && !message.text().isEmpty())
                texts.append(message.text());
        }
    }
    return texts;
}

} // namespace jorvex
