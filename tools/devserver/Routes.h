#pragma once

#include "tools/devserver/Backend.h"
#include "tools/devserver/http/Http.h"

namespace jorvex::devserver {

/// A request on its way through an endpoint.
class Request : public HttpRequest {
public:
    Request(const HttpRequest& http, Backend& backend, const Session* session, QMap<QString, QString> params);

    Backend& backend;

    /// The decoded path segment that ":name" stands for, or the rest that "*name" stands for.
    QString param(const QString& name) const { return params_.value(name); }

    bool isSignedIn() const { return !sessionId_.isEmpty(); }
    /// The caller; these refuse when nobody is signed in.
    Session& session() const;
    User& user() const { return backend.accounts().user(userId()); }
    QString userId() const { return session().userId; }

    /// The chat that the path's ":chat" names, else "chat_id" of the query or of the body.
    Chat& chat() const;
    /// The caller's place in that chat; refuses an outsider.
    Member& member() const { return chat().member(userId()); }

    /// {"list", "total", "page", "page_size"}: the rows that the query's "page" and "page_size" ask for.
    QJsonObject page(const QJsonArray& rows, const QString& sizeKey = "page_size") const;

    /// One of a text's three forms, by the language that the client asks for, as a service writes the texts
    /// that are its own: Simplified Chinese unless it asks for English or Traditional Chinese.
    QString pick(const QString& zhCN, const QString& zhTW, const QString& en) const;

private:
    QString sessionId_;
    QMap<QString, QString> params_;
};

enum class Access { signedIn, anyone };

/// The table of endpoints. A family of them is one file, endpoints/<Name>Endpoints.cpp, which defines
///
///     void add<Name>Endpoints(Routes& routes)
///     {
///         routes.post("/chat/:chat/leave", leave);   // Response leave(Request& request)
///     }
///
/// Paths lie under the API's base. Of two that fit a request, the one with fewer parameters wins.
class Routes {
public:
    using Handler = std::function<Response(Request&)>;
    /// Takes the "data" of a client's frame, and may return a frame for that one socket.
    using FrameHandler = std::function<std::optional<QJsonObject>(Backend&, User&, const QJsonObject& data)>;
    using Seeder = std::function<void(Backend&)>;
    using SessionEnd = std::function<void(Backend&, const Session&)>;

    /// Collects every family.
    Routes();

    void get(const QString& path, Handler handler, Access access = Access::signedIn);
    void post(const QString& path, Handler handler, Access access = Access::signedIn);
    void put(const QString& path, Handler handler, Access access = Access::signedIn);
    void remove(const QString& path, Handler handler, Access access = Access::signedIn);
    /// A GET whose path starts at the root, such as "/uploads/*name".
    void getAtRoot(const QString& path, Handler handler, Access access = Access::signedIn);
    void frame(const QString& type, FrameHandler handler) { frames_.insert(type, std::move(handler)); }
    /// Adds the family's demo data; it runs after the demo users and their chats are there.
    void demo(Seeder seeder) { seeders_.append(std::move(seeder)); }
    /// Takes back what a session that ends held in the family, such as a seat in a meeting.
    void sessionEnd(SessionEnd handler) { sessionEnds_.append(std::move(handler)); }

    Response answer(Backend& backend, const HttpRequest& request) const;
    std::optional<QJsonObject> answerFrame(Backend& backend, const QString& userId,
                                           const QJsonObject& frame) const;
    void seed(Backend& backend) const;
    void endSession(Backend& backend, const Session& session) const;

private:
    struct Route {
        QString method;
        QStringList segments;
        Handler handler;
        Access access;
    };

    void add(const QString& method, const QString& path, Handler handler, Access access);
    Response dispatch(Backend& backend, const HttpRequest& request) const;

    QList<Route> routes_;
    QMap<QString, FrameHandler> frames_;
    QList<Seeder> seeders_;
    QList<SessionEnd> sessionEnds_;
};

} // namespace jorvex::devserver
