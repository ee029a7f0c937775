/*
 * Lists, adds, removes and serves the items of a user's two assistant boxes. The handlers for
 * listing, adding and removing are bound to one kind each, while the download looks through both
 * boxes. An upload is checked first, then its bytes are stored, and only then does
 * addAssistantItem number the item and announce it; a removal sends the same event itself.
 */
#include "tools/devserver/Files.h"
#include "tools/devserver/Routes.h"
#include "tools/devserver/Uploads.h"
#include "tools/devserver/model/Assistant.h"

namespace jorvex::devserver {
namespace {

constexpr int pageSize = 30;
constexpr qint64 mebibyte = 1024 * 1024;
const Refusal missingItem{404, "记录不存在"};

qint64 itemIdOf(const Request& request)
{
    bool isNumber = false;
    const auto id = request.param("id").toLongLong(&isNumber);
    // Text that is no number, as well as 0 and negative ids, is refused before any box is
    // searched.
    require(isNumber && id > 0);
    return id;
}

/// Newest first: the page below the item "before" names, or the newest page without it.
Response list(const QString& kind, Request& request)
{
    const auto& box = request.backend.state<Assistants>().box(request.userId(), kind);
    const auto before = request.queryInteger("before");
    const auto deviceId = request.session().device.id;
    QJsonArray items;
    bool more = false;
    for (auto item = box.items.crbegin(); item != box.items.crend(); ++item) {
        // Zero or less means no bound. The bound itself is left out, so a client passes the last
        // id it has and gets no item twice.
        if (before > 0 && item->id >= before)
            continue;
        // The page is cut only when one more matching item turns up. Exactly 30 matches leave
        // "more" false; 31 give 30 items and true.
        if (items.size() == pageSize) {
            more = true;
            break;
        }
        items.append(assistantItemJson(*item, deviceId));
    }
    return QJsonObject{{"items", items}, {"more", more}};
}

/// A note, or a file small enough for one request. Sent again under the same request id, it is the item
/// that the first one made.
Response upload(const QString& kind, Request& request)
{
    const auto form = request.form();
    AssistantItem item{.deviceId = request.session().device.id, .requestId = form["request_id"].bytes};
    // The request id is what lets addAssistantItem recognise a resend, so an upload without one is
    // refused.
    require(!item.requestId.isEmpty());
    if (form.contains("file")) {
        const auto& file = form["file"];
        item.name = file.fileName.trimmed();
        item.size = file.bytes.size();
        require(!item.name.isEmpty());
        require(item.size > 0, {400, "文件为空"});
        // The setting counts mebibytes: a value of 5 allows 5,242,880 bytes, and a file of exactly
        // that size passes. A missing value reads as 0 and lets no file through.
        const auto limit = request.backend.settings().value("desktop_max_file_size").toInteger() * mebibyte;
        require(item.size <= limit, {413, "文件过大"});
        item.path = storeUpload(request.backend, "self/files", item.name, file.bytes);
    } else {
        // Text is trimmed before the check, so a note of spaces alone counts as empty.
        item.text = QString::fromUtf8(form["text"].bytes).trimmed();
        require(!item.text.isEmpty(), {400, "内容不能为空"});
    }
    const auto id = addAssistantItem(request.backend, request.userId(), kind, item);
    return QJsonObject{{"id", id}};
}

Response remove(const QString& kind, Request& request)
{
    auto& box = request.backend.state<Assistants>().box(request.userId(), kind);
    const auto id = itemIdOf(request);
    // The removal happens inside the check: removeIf returns how many items went, and 0 ends the
    // request before the event is pushed.
    require(box.items.removeIf([id](const AssistantItem& item) { return item.id == id; }) > 0, missingItem);
    request.backend.push(request.userId(), "file_assistant_changed");
    return {};
}

/// The bytes of a file of the caller's own, from either box; a Range header asks for a part of them.
Response download(Request& request)
{
    const auto id = itemIdOf(request);
    auto& assistants = request.backend.state<Assistants>();
    const AssistantItem* found = nullptr;
    for (const QString kind : {"file-assistant", "self-chat"})
        found = found ? found : findBy(assistants.box(request.userId(), kind).items, &AssistantItem::id, id);
    // A note has no path, so asking for its file gets the same answer as an unknown id.
    require(found && !found->path.isEmpty(), missingItem);
    const QFileInfo file(uploadFile(request.backend, found->path));
    require(file.isFile(), missingItem);
    return Response::ranged(request, readFile(file.filePath()), "application/octet-stream");
}

} // namespace

void addAssistantItemEndpoints(Routes& routes)
{
    for (const QString kind : {"file-assistant", "self-chat"}) {
        routes.get("/chat/" + kind, std::bind_front(list, kind));
        routes.post("/chat/" + kind, std::bind_front(upload, kind));
        routes.remove("/chat/" + kind + "/:id", std::bind_front(remove, kind));
    }
    // One route serves files of both kinds, which is why the handler takes no kind.
    routes.get("/chat/file-assistant/:id/file", download);
}

} // namespace jorvex::devserver
