#include "tools/devserver/Routes.h"

#include <QUrl>

namespace jorvex::devserver {

#define FAMILY(add) void add(Routes& routes);
#include "Families.inc"
#undef FAMILY

namespace {

using Params = QMap<QString, QString>;

std::optional<Params> match(const QStringList& pattern, const QStringList& segments)
{
    Params params;
    for (qsizetype index = 0; index < std::min(pattern.size(), segments.size()); ++index) {
        const auto& wanted = pattern[index];
        if (wanted.startsWith('*')) {
            params.insert(wanted.mid(1), segments.mid(index).join('/'));
            return params;
        }
        if (wanted.startsWith(':') && !segments[index].isEmpty())
            params.insert(wanted.mid(1), segments[index]);
        else if (wanted != segments[index])
            return std::nullopt;
    }
    return pattern.size() == segments.size() ? std::optional(params) : std::nullopt;
}

QStringList decodedSegments(const QString& path)
{
    QStringList segments;
    for (const auto& segment : path.split('/'))
        segments.append(QUrl::fromPercentEncoding(segment.toUtf8()));
    require(!segments.join('/').replace('\\', '/').split('/').contains(".."));
    return segments;
}

/// While the service demands a phone number, a user without one can do little but bind one.
void checkPhoneBinding(const Request& request)
{
    const bool exempt = request.matches("/user/*") || request.matches("/auth/*");
    const bool demanded = request.backend.settings().value("require_phone_bind").toBool();
    require(exempt || !demanded || !request.user().phone.isEmpty(), {403, "请先绑定手机号"});
}

} // namespace

Request::Request(const HttpRequest& http, Backend& backend, const Session* session, Params params)
    : HttpRequest(http),
      backend(backend),
      sessionId_(session ? session->id : QString()),
      params_(std::move(params))
{
}

Session& Request::session() const
{
    auto* session = findBy(backend.accounts().sessions, &Session::id, sessionId_);
    require(session, {401, bearerToken().isEmpty() ? "请先登录" : "Token无效或已过期"});
    return *session;
}

Chat& Request::chat() const
{
    const auto id = params_.value("chat", query("chat_id"));
    return backend.chats().chat(id.isEmpty() ? requiredText("chat_id") : id);
}

QString Request::pick(const QString& zhCN, const QString& zhTW, const QString& en) const
{
    const auto language = header("accept-language").toLower();
    if (language.startsWith("en"))
        return en;
    if (language.startsWith("zh-tw") || language.startsWith("zh-hant"))
        return zhTW;
    return zhCN;
}

QJsonObject Request::page(const QJsonArray& rows, const QString& sizeKey) const
{
    constexpr qint64 usualSize = 20, largest = 1'000'000;
    const auto number = std::clamp<qint64>(queryInteger("page", 1), 1, largest);
    const auto size = std::clamp<qint64>(queryInteger(sizeKey, usualSize), 1, largest);
    QJsonArray list;
    for (auto index = (number - 1) * size; index < std::min<qint64>(number * size, rows.size()); ++index)
        list.append(rows[index]);
    return {{"list", list}, {"total", rows.size()}, {"page", number}, {sizeKey, size}};
}

Routes::Routes()
{
#define FAMILY(add) add(*this);
#include "Families.inc"
#undef FAMILY
}

void Routes::get(const QString& path, Handler handler, Access access)
{
    add("GET", apiBase + path, std::move(handler), access);
}

void Routes::post(const QString& path, Handler handler, Access access)
{
    add("POST", apiBase + path, std::move(handler), access);
}

void Routes::put(const QString& path, Handler handler, Access access)
{
    add("PUT", apiBase + path, std::move(handler), access);
}

void Routes::remove(const QString& path, Handler handler, Access access)
{
    add("DELETE", apiBase + path, std::move(handler), access);
}

void Routes::getAtRoot(const QString& path, Handler handler, Access access)
{
    add("GET", path, std::move(handler), access);
}

void Routes::add(const QString& method, const QString& path, Handler handler, Access access)
{
    const auto segments = path.split('/');
    if (findIf(routes_,
               [&](const Route& route) { return route.method == method && route.segments == segments; }))
        throw std::logic_error(QString("two endpoints for %1 %2").arg(method, path).toStdString());
    routes_.append({method, segments, std::move(handler), access});
}

Response Routes::answer(Backend& backend, const HttpRequest& request) const
{
    try {
        return dispatch(backend, request);
    } catch (const Refusal& refusal) {
        return Response::envelope(refusal.code, refusal.message, refusal.data);
    } catch (const std::exception& error) {
        return Response::envelope(500, error.what());
    }
}

Response Routes::dispatch(Backend& backend, const HttpRequest& http) const
{
    const auto segments = decodedSegments(http.path);
    const auto method = http.method == "HEAD" ? "GET" : http.method;
    const Route* best = nullptr;
    Params bestParams;
    for (const auto& route : routes_) {
        const auto params = route.method == method ? match(route.segments, segments) : std::nullopt;
        if (params && (!best || params->size() < bestParams.size())) {
            best = &route;
            bestParams = *params;
        }
    }
    if (!best)
        return Response::raw(404, "404 page not found");

    Request request(http, backend, backend.accounts().authenticate(http.bearerToken()), bestParams);
    if (best->access == Access::signedIn) {
        request.session();
        checkPhoneBinding(request);
    }
    return best->handler(request);
}

std::optional<QJsonObject> Routes::answerFrame(Backend& backend, const QString& userId,
                                               const QJsonObject& frame) const
{
    const auto handler = frames_.value(frame["type"].toString());
    if (!handler)
        return std::nullopt;
    try {
        auto reply = handler(backend, backend.accounts().user(userId), frame["data"].toObject());
        if (reply)
            reply->insert("seq", frame["seq"]);
        return reply;
    } catch (const Refusal& refusal) {
        return QJsonObject{{"type", "error"}, {"seq", frame["seq"]}, {"message", refusal.message}};
    }
}

void Routes::seed(Backend& backend) const
{
    for (const auto& seeder : seeders_)
        seeder(backend);
}

void Routes::endSession(Backend& backend, const Session& session) const
{
    for (const auto& end : sessionEnds_)
        end(backend, session);
}

} // namespace jorvex::devserver
