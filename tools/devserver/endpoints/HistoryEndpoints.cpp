/*
 * Serves a chat's messages as pages, catch-up lists, search hits and shared items, and moves the
 * caller's read mark. The listing handlers go through select, which drops what the member may not
 * see before it applies the handler's own test. It returns pointers into the chat's message list,
 * so that list must not change until they have been turned into JSON. Only read changes state, and
 * it pushes the new mark.
 */
#include "tools/devserver/Messaging.h"
#include "tools/devserver/Routes.h"

namespace jorvex::devserver {
namespace {

constexpr qint64 usualPageSize = 30;
constexpr qint64 largestPageSize = 100;
constexpr qint64 mediaWindowSize = 20;
const QStringList sharedKinds{"media", "file", "link", "voice"};

using Messages = QList<const Message*>;
enum class Order { oldestFirst, newestFirst };

/// The messages of the request's chat that the caller sees and the test accepts.
Messages select(const Request& request, Order order, const std::function<bool(const Message&)>& test)
{
    const auto& viewer = request.member();
    Messages found;
    for (const auto& message : request.chat().messages) {
        if (viewer.sees(message) && test(message))
            found.append(&message);
    }
    // Nothing is sorted here: both orders rely on the chat keeping its messages with the oldest
    // first.
    if (order == Order::newestFirst)
        std::ranges::reverse(found);
    return found;
}

QJsonArray toJson(const Request& request, const Messages& messages)
{
    const auto& chat = request.chat();
    QJsonArray list;
    for (const auto* message : messages)
        list.append(messageJson(request.backend, chat, *message));
    return list;
}

/// Search hits and shared items carry the message id as their "id".
QJsonArray toItems(const Request& request, const Messages& messages)
{
    QJsonArray items;
    for (const auto& json : toJson(request, messages))
        items.append(merged(json.toObject(), {{"id", json[u"msg_id"]}}));
    return items;
}

bool isBrowsable(const Message& message)
{
    return !message.isRevoked() && !message.burnAfterRead && message.type != messageType::system;
}

QString sharedKindOf(const Message& message)
{
    static const QMap<int, QString> kinds{{messageType::image, "media"},
                                          {messageType::video, "media"},
                                          {messageType::file, "file"},
                                          {messageType::voice, "voice"}};
    if (!isBrowsable(message))
        return {};
    // The type wins over the text, so an image whose text holds a link is "media" and not "link".
    // A message that fits no kind gives an empty string, which is not among sharedKinds.
    return kinds.value(message.type, containsLink(message.text()) ? "link" : "");
}

/// The items of these lists are never decrypted, so an encrypted message would be an empty one.
Messages sharedItems(const Request& request, const QString& kind)
{
    return select(request, Order::newestFirst, [&](const Message& message) {
        return message.e2ee.isEmpty() && sharedKindOf(message) == kind;
    });
}

Response list(Request& request)
{
    const auto before = request.queryInteger("before_seq");
    const auto limit = std::clamp<qint64>(request.queryInteger("limit", usualPageSize), 1, largestPageSize);
    // The bound itself is left out, so a client passes the lowest seq it has: with 101 and a limit
    // of 30 it gets 100 down to 71, if it sees them all. Zero or less starts at the newest
    // message. A limit of 0 is raised to 1, and 500 is cut to 100.
    const auto older = select(request, Order::newestFirst,
                              [&](const Message& message) { return before <= 0 || message.seq < before; });
    return toJson(request, older.mid(0, limit));
}

Response sync(Request& request)
{
    const auto last = request.integer("last_seq");
    const auto missed =
        select(request, Order::oldestFirst, [&](const Message& message) { return message.seq > last; });
    return QJsonObject{{"messages", toJson(request, missed)}};
}

Response read(Request& request)
{
    auto& chat = request.chat();
    auto& reader = request.member();
    const auto before = reader.readSeq;
    // The mark never moves back and never passes the last message: with the mark at 40 and the
    // last message at 50, a request for 30 leaves 40 and one for 99 gives 50.
    reader.readSeq = std::clamp(request.integer("msg_seq"), before, chat.lastSeq());
    reader.markedUnread = false;

    const QJsonObject fields{{"chat_id", chat.uuid}, {"user_id", reader.userId}, {"msg_seq", reader.readSeq}};
    if (chat.unreadCount(reader) == 0)
        request.backend.push(reader.userId, "read_sync", fields, request.session().id);
    // Reading the same message again does not move the mark, so the chat gets no second push.
    if (reader.readSeq > before)
        request.backend.pushToChat(chat, "read", fields, reader.userId);
    // The seq numbers are used as positions, which holds only while the message with seq n stands
    // at index n - 1. Moving the mark from 3 to 5 looks at indexes 3 and 4, the messages 4 and 5,
    // which are exactly the newly read ones.
    if (std::any_of(chat.messages.begin() + before, chat.messages.begin() + reader.readSeq,
                    [&](const Message& message) {
                        return message.burnAfterRead && message.senderId != reader.userId;
                    }))
        request.backend.push(reader.userId, "message_burned", fields, request.session().id);
    return {};
}

Response search(Request& request)
{
    const auto keyword = request.query("keyword").trimmed();
    require(!keyword.isEmpty());
    const auto hits = select(request, Order::newestFirst, [&](const Message& message) {
        return isBrowsable(message) && message.text().contains(keyword, Qt::CaseInsensitive);
    });
    // The total counts every hit, also those beyond the 100 that are returned.
    return QJsonObject{{"list", toItems(request, hits.mid(0, largestPageSize))}, {"total", hits.size()}};
}

Response media(Request& request)
{
    const auto kind = request.query("type");
    require(sharedKinds.contains(kind));
    return request.page(toItems(request, sharedItems(request, kind)), "limit");
}

Response mediaCounts(Request& request)
{
    QJsonObject counts;
    // The counts use the same filter as the lists in media, so each number matches the length of
    // its list.
    for (const auto& kind : sharedKinds)
        counts[kind] = sharedItems(request, kind).size();
    return counts;
}

Response mediaWindow(Request& request)
{
    const auto from = request.integer("seq");
    const bool newer = request.text("direction") == "newer";
    const auto beyond =
        select(request, newer ? Order::oldestFirst : Order::newestFirst, [&](const Message& message) {
            return (newer ? message.seq > from : message.seq < from) && sharedKindOf(message) == "media";
        });
    // The nearest messages come first in either direction. If 45 lie beyond, 20 are returned and
    // next_seq is the seq of the twentieth; sent back as seq, it goes on with the next one because
    // the comparison is strict. Zero means that nothing is left. Unlike the shared lists, this one
    // keeps encrypted messages.
    const auto window = beyond.mid(0, mediaWindowSize);
    return QJsonObject{{"messages", toJson(request, window)},
                       {"next_seq", beyond.size() > window.size() ? window.last()->seq : 0}};
}

} // namespace

void addHistoryEndpoints(Routes& routes)
{
    routes.get("/message/list", list);
    routes.post("/message/sync", sync);
    routes.post("/message/read", read);
    routes.get("/chat/:chat/search", search);
    routes.get("/message/media", media);
    routes.get("/message/media/count", mediaCounts);
    routes.post("/message/media/window", mediaWindow);
}

} // namespace jorvex::devserver
