/*
 * Publishes bulletins to everyone, hands them out in pages with a banner, and tracks who has read
 * them. The list is kept newest first with falling ids; numbering and paging both rest on that
 * order. Each bulletin carries the ids of its readers, from which the unread count is worked out
 * per request. Publishing notifies all users, marking as read only the reader.
 */
#include "tools/devserver/DemoPictures.h"
#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Bulletins.h"

namespace jorvex::devserver {
namespace {

constexpr int pageSize = 20;

QJsonObject bulletinJson(const Bulletin& bulletin)
{
    return {{"id", bulletin.id},
            {"title", bulletin.title},
            {"content", bulletin.content},
            {"summary", bulletin.summary},
            {"link", bulletin.link},
            {"images", QJsonArray::fromStringList(bulletin.images)},
            {"created_at", wireTime(bulletin.createdAt)}};
}

Response page(Request& request)
{
    const auto& bulletins = request.backend.state<Bulletins>();
    // Without "before" the bound is the largest possible id, so every bulletin lies below it.
    const auto before = request.queryInteger("before", std::numeric_limits<qint64>::max());
    QJsonArray list;
    int unread = 0;
    int older = 0;
    for (const auto& bulletin : bulletins.items) {
        unread += bulletin.readBy.contains(request.userId()) ? 0 : 1;
        // The loop runs to the end because "unread" covers all bulletins, not just this page. Only
        // those below the bound raise "older", which keeps counting past the page size to answer
        // "more". With ids 25 to 1 and no bound, the page holds 25 to 6 and "older" ends at 25;
        // with a bound of 6 it holds 5 to 1 and "more" is false.
        if (bulletin.id < before && ++older <= pageSize)
            list.append(bulletinJson(bulletin));
    }
    const QJsonObject banner{{"enabled", !bulletins.bannerText.isEmpty()},
                             {"text", bulletins.bannerText},
                             {"url", bulletins.bannerUrl}};
    return QJsonObject{{"banner", banner},
                       {"pin_first", bulletins.pinFirst},
                       {"list", list},
                       {"unread", unread},
                       {"more", older > pageSize}};
}

/// Marks a bulletin read, and with it every older one.
Response markRead(Request& request)
{
    auto& items = request.backend.state<Bulletins>().items;
    const auto id = request.integer("id");
    require(findBy(items, &Bulletin::id, id), {404, "公告不存在"});
    for (auto& bulletin : items) {
        // The check for an existing entry keeps a user in the list once, however often older
        // bulletins are marked again.
        if (bulletin.id <= id && !bulletin.readBy.contains(request.userId()))
            bulletin.readBy.append(request.userId());
    }
    request.backend.push(request.userId(), "bulletins_changed", {}, request.session().id);
    return {};
}

void welcome(Backend& backend)
{
    // The older bulletin goes first: each one is put at the front, so publishing order must follow
    // the dates.
    publishBulletin(backend, {.title = "新版本：更快的启动",
                              .content = "启动更快，会话列表更流畅。详情见 https://www.jorvex.example/news",
                              .link = "https://www.jorvex.example/news",
                              .createdAt = now().addDays(-12)});
    publishBulletin(backend, {.title = "Welcome to Jorvex",
                              .content = "This is the development server. Sign in as Alice, Bob or Carol "
                                         "in a second window to chat with yourself.",
                              .summary = "You are connected to the development server.",
                              .images = {storeDemoLandscape(backend, "images", {960, 360}, 205)},
                              .createdAt = now().addDays(-4)});
}

} // namespace

void publishBulletin(Backend& backend, Bulletin bulletin)
{
    auto& items = backend.state<Bulletins>().items;
    // The front item has the highest id, so the next is one more: 3 after 2, and 1 for an empty
    // list. Appending instead of prepending would repeat ids.
    bulletin.id = items.isEmpty() ? 1 : items.first().id + 1;
    // A date given by the caller stays, which lets the demo bulletins lie in the past.
    if (!bulletin.createdAt.isValid())
        bulletin.createdAt = now();
    items.prepend(bulletin);
    backend.pushToEveryone("bulletins_changed");
}

void addBulletinEndpoints(Routes& routes)
{
    routes.get("/user-settings/bulletins", page);
    routes.post("/user-settings/bulletins/read", markRead);
    routes.demo(welcome);
}

} // namespace jorvex::devserver
