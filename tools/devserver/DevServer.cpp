/*
 * Ties the listener, the routes and the backend into one running server. Plain requests go through
 * serve(); a request to open a socket passes admit() and then adopt(), after which its frames are
 * answered by the routes as well. intercept() is asked before an HTTP answer is given and can take
 * the request over. State is saved at startup and after each request other than GET, if the
 * options ask for it.
 */
#include "tools/devserver/DevServer.h"

#include "tools/devserver/DemoData.h"
#include "tools/devserver/MediaRooms.h"
#include "tools/devserver/http/Certificate.h"

#include <QDir>

namespace jorvex::devserver {
namespace {

QByteArray readSecret(const QString& file)
{
    QFile secret(file);
    if (!secret.open(QIODevice::ReadOnly))
        throw std::runtime_error("the media server's secrets cannot be read from " + file.toStdString());
    // Trimmed so that a line break at the end of the file does not become part of the secret.
    return secret.readAll().trimmed();
}

QString stateFolder(const Options& options)
{
    const auto folder = options.folder + "/state";
    // Runs while backend_ is being initialised, so the old state is gone before the store is
    // opened. The key file lies outside this folder and survives a reset.
    if (options.reset)
        QDir(folder).removeRecursively();
    return folder;
}

/// The answer names the request that it is for, so that a client can tell it from a stray one.
Response echoRequestId(const HttpRequest& request, Response response)
{
    // A request without an id gets its answer unchanged.
    if (const auto id = request.header("X-Request-Id"); !id.isEmpty())
        response.headers.insert("X-Request-Id", id);
    return response;
}

} // namespace

DevServer::DevServer(const Options& options)
    : options_(options),
      backend_(stateFolder(options)),
      listener_(options.port, loopbackIdentity(certificateFile(), options.folder + "/key.pem"),
                {std::bind_front(&DevServer::serve, this), std::bind_front(&DevServer::admit, this),
                 std::bind_front(&DevServer::adopt, this)})
{
    // Only an empty store is filled, so a restart on kept state does not add the demo people and
    // chats again.
    if (backend_.accounts().users.empty()) {
        addDemoUsers(backend_, options.demoPassword);
        if (options.demoData)
            addDemoData();
    }
    // An option given at startup overrides the stored setting, and comes before persist() so that
    // it is saved too.
    if (!options.cryptoMode.isEmpty())
        backend_.settings()["message_crypto_mode"] = options.cryptoMode;
    persist();
    if (!options.mediaServer.isEmpty())
        backend_.state<MediaRooms>().configure(options.mediaServer,
                                               readSecret(options.mediaFolder + "/token-secret"),
                                               readSecret(options.mediaFolder + "/room-key"));

    // The backend emits this while the session is still listed, so the routes can clean up what it
    // held.
    connect(&backend_, &Backend::sessionEnding, this,
            [this](const Session& session) { routes_.endSession(backend_, session); });
    connect(&backend_.sockets(), &Sockets::frameReceived, this,
            [this](QWebSocket* socket, const Peer& peer, const QJsonObject& frame, const QString& text) {
                // Told before the routes act on it, so that observers hear of a frame even when it
                // gets no answer or its answer is withheld.
                emit frameReceived(peer.userId, frame, text);
                const auto reply = routes_.answerFrame(backend_, peer.userId, frame);
                if (reply && !backend_.withholds((*reply)["type"].toString()))
                    socket->sendTextMessage(frameText(*reply));
            });
}

QString DevServer::origin() const
{
    return QString("https://127.0.0.1:%1").arg(listener_.port());
}

void DevServer::addDemoData()
{
    addDemoChats(backend_);
    routes_.seed(backend_);
}

void DevServer::goOffline()
{
    backend_.sockets().cutAll();
    listener_.suspend();
}

void DevServer::serve(const HttpRequest& request, const Responder& responder)
{
    // Does nothing until called, so a request that intercept() takes over need not reach the
    // routes.
    const auto endpoint = [&] {
        const auto response = routes_.answer(backend_, request);
        // Saving comes before the answer leaves, so a client that hears of success can count on
        // the change being stored. If saving throws, the client gets a 500 with the reason
        // instead.
        try {
            if (request.method != "GET")
                persist();
            return echoRequestId(request, response);
        } catch (const std::exception& error) {
            return echoRequestId(request, Response::envelope(500, error.what()));
        }
    };
    if (!intercept(request, responder, endpoint))
        responder.send(endpoint());
}

bool DevServer::admit(const HttpRequest& request, const Responder& responder)
{
    const auto refusal = [&] { return echoRequestId(request, Response::envelope(401, "Token无效或已过期")); };
    // Whoever took the request over also answers it, so the upgrade stops here without a second
    // response.
    if (intercept(request, responder, refusal))
        return false;
    // Both must hold: the socket path and a token that belongs to a session.
    if (request.path == apiBase + "/ws" && backend_.accounts().authenticate(request.query("token")))
        return true;
    responder.send(refusal());
    return false;
}

void DevServer::adopt(std::unique_ptr<QWebSocket> socket)
{
    const HttpRequest request{.queryString = socket->requestUrl().query(QUrl::FullyEncoded)};
    // The token is looked up again because the session may have ended since admit(), and because
    // the socket is filed under its user and session.
    if (const auto* session = backend_.accounts().authenticate(request.query("token")))
        backend_.sockets().add(std::move(socket), {session->userId, session->id});
    else
        socket.release()->deleteLater();
}

void DevServer::persist()
{
    if (options_.persistent)
        backend_.save();
}

} // namespace jorvex::devserver
