#include "tools/devserver/Messaging.h"
#include "tools/devserver/Routes.h"

namespace jorvex::devserver {
namespace {

struct Announcement {
    qint64 id = 0;
    QString chatId;
    QString authorId;
    QString content;
    QDateTime createdAt;
    STORED_FIELDS(id, chatId, authorId, content, createdAt)
};

struct Announcements {
    static constexpr auto section = "announcements";
    /// Newest first.
    QList<Announcement> all;
    qint64 lastId = 0;
    STORED_FIELDS(all, lastId)
};

QJsonObject toJson(const Request& request, const Announcement& announcement)
{
    const auto* author = request.backend.accounts().findUser(announcement.authorId);
    return {{"id", announcement.id},
            {"content", announcement.content},
            {"author_name", nameInChat(request.backend, request.chat(), announcement.authorId)},
            {"author_avatar", author ? author->avatar : QString()},
            {"created_at", wireTime(announcement.createdAt)}};
}

Response publish(const Request& request, const QString& event, const Announcement& announcement)
{
    const auto json = toJson(request, announcement);
    request.backend.pushToChat(request.chat(), event, json);
    return json;
}

/// The announcement that the path names, for an admin of its chat.
Announcement& managed(const Request& request)
{
    request.chat().admin(request.userId());
    auto* found = findBy(request.backend.state<Announcements>().all, &Announcement::id,
                         request.param("id").toLongLong());
    require(found && found->chatId == request.chat().uuid, {404, "公告不存在"});
    return *found;
}

Response list(Request& request)
{
    request.member();
    QJsonArray rows;
    for (const auto& announcement : request.backend.state<Announcements>().all) {
        if (announcement.chatId == request.chat().uuid)
            rows.append(toJson(request, announcement));
    }
    return request.page(rows);
}

Response create(Request& request)
{
    request.chat().admin(request.userId());
    const auto content = request.requiredText("content");
    auto& announcements = request.backend.state<Announcements>();
    announcements.all.prepend(
        {++announcements.lastId, request.chat().uuid, request.userId(), content, now()});
    return publish(request, "chat_announcement", announcements.all.first());
}

Response update(Request& request)
{
    auto& announcement = managed(request);
    announcement.content = request.requiredText("content");
    return publish(request, "chat_announcement_updated", announcement);
}

Response remove(Request& request)
{
    const auto id = managed(request).id;
    request.backend.state<Announcements>().all.removeIf(
        [&](const Announcement& other) { return other.id == id; });
    request.backend.pushToChat(request.chat(), "chat_announcement_deleted", {{"id", id}});
    return {};
}

} // namespace

void addAnnouncementEndpoints(Routes& routes)
{
    routes.get("/chat/:chat/announcements", list);
    routes.post("/chat/:chat/announcements", create);
    routes.put("/chat/:chat/announcements/:id", update);
    routes.remove("/chat/:chat/announcements/:id", remove);
}

} // namespace jorvex::devserver
