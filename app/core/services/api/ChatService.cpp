/*
 * Turns chat actions into requests through the shared `ApiClient`, pairing a path with a reader
 * that converts the answer's data. Methods without `co_await` hand the client's task straight
 * back. `getChatList`, `ensureSelfChat` and `togglePin` are coroutines because they look at an
 * answer before passing it on: the first joins pages, the other two check the data's shape.
 */
#include "core/services/api/ChatService.h"

#include "core/network/ApiClient.h"
#include "core/services/api/ChatEndpoints.h"
#include "core/services/api/WireFields.h"

namespace jorvex {
namespace {

using namespace chat_endpoints;

// Also the test for the last page: a shorter page ends the loading. The server has to honour this
// size, because if it sent at most 50 rows, the first page would already look like the last.
constexpr int chatPageSize = 100;
// Bounds the loop at 50 requests, which is 5000 rows.
constexpr int maxChatPages = 50;

} // namespace

const Provider<ChatService> chatServiceProvider{
    Lifetime::account, [] { return std::make_unique<ChatService>(apiClientProvider()); }};

// Loads pages one after another until one comes back short. With 250 chats the pages hold 100, 100
// and 50 rows, and the third clears `isPartial`. With exactly 200 a third, empty page is needed to
// learn that the list is complete.
Answer<UserChatList> ChatService::getChatList()
{
    const auto readRows = [](const Json& data) { return field(data, "list").list(UserChat::fromJson); };
    UserChatList list{.isPartial = true};
    for (int page = 1; page <= maxChatPages && list.isPartial; ++page) {
        // Loaded again for changes that the server announces, which a load still in flight may not show.
        const auto rows = co_await api_.get(paged("chat/list", page, chatPageSize).with("include_self", 1),
                                            readRows, {.afterChange = true});
        if (!rows.isSuccess() || !rows.data) {
            // Failing on the first page fails the call. Later, the rows so far are worth keeping,
            // and `isPartial` is still true from the full page before, so the caller can tell that
            // the list is cut short.
            if (list.chats.isEmpty())
                co_return rows.failure();
            break;
        }
        list.chats += *rows.data;
        list.isPartial = rows.data->size() >= chatPageSize;
    }
    // The joined pages have no single server answer, so the code and message are made up here.
    // After 50 full pages `isPartial` stays true.
    co_return {0, "success", list};
}

Answer<Chat> ChatService::getChat(const QString& chatId)
{
    return api_.get(chatPath(chatId), &Chat::fromJson, {.fresh = true});
}

Answer<Chat> ChatService::createChat(const NewChat& chat)
{
    // A chat that the server has just made has its id; an answer without one is another request's.
    return api_.post("chat/create", chat.toJson(), [](const Json& json) {
        auto created = Chat::fromJson(json);
        if (created.uuid.isEmpty())
            throw std::runtime_error("the created chat has no id");
        return created;
    });
}

Answer<Chat> ChatService::updateChat(const QString& chatId, const ChatUpdate& update)
{
    return api_.put(chatPath(chatId), update.toJson(), &Chat::fromJson);
}

Answer<> ChatService::ensureSelfChat()
{
    const auto response = co_await api_.post("chat/self", {}, repeatable());
    // Only the verdict of this read is used. On success the original response is returned with its
    // data untouched, so the caller can still take the chat's id from it.
    const auto checked = response.read(&Json::object, "the self chat");
    co_return checked.isSuccess() ? response : checked.failure();
}

Answer<> ChatService::joinChat(const QString& chatId)
{
    return api_.post(chatPath(chatId) / "join");
}

Answer<> ChatService::leaveChat(const QString& chatId)
{
    return api_.post(chatPath(chatId) / "leave");
}

Answer<> ChatService::hideChat(const QString& chatId)
{
    return api_.post(chatPath(chatId) / "hide");
}

Answer<> ChatService::clearChatHistory(const QString& chatId)
{
    return api_.post(chatPath(chatId) / "clear");
}

Answer<> ChatService::clearChatHistoryForBoth(const QString& chatId)
{
    return api_.post(chatPath(chatId) / "clear-both");
}

// The request names no wanted state, so the new value is known only from the answer.
Answer<bool> ChatService::toggleMuteChat(const QString& chatId)
{
    return api_.post(chatPath(chatId) / "mute-chat", {},
                     [](const Json& data) { return field(data, "is_muted").boolean(); });
}

// Takes the id by value because this is a coroutine: its frame keeps its own copy, whereas a
// reference could dangle once the caller has moved on.
Answer<bool> ChatService::togglePin(QString chatId)
{
    const auto response = co_await api_.post(chatPath(chatId) / "pin");
    const auto pinned = response.data["is_pinned"].tryBoolean();
    if (!response.isSuccess())
        co_return response.failure();
    // A success without a boolean "is_pinned" becomes a failure, since the caller would otherwise
    // have no state to show.
    if (!pinned)
        co_return ApiFailure{};
    co_return {response.code, response.message, pinned};
}

Answer<int> ChatService::toggleUnread(const QString& chatId)
{
    return api_.post(chatPath(chatId) / "toggle-unread", {},
                     [](const Json& data) { return wire::smallInteger(field(data, "unread_count")); });
}

// Mind the order: this method takes the page size first, `paged` takes the page first. Both are
// `int`, so a swap would compile and ask for the wrong rows.
Answer<AnnouncementListResult> ChatService::getAnnouncements(const QString& chatId, int pageSize, int page)
{
    return api_.get(paged(chatPath(chatId) / "announcements", page, pageSize),
                    &AnnouncementListResult::fromJson, {.fresh = true});
}

Answer<> ChatService::createAnnouncement(const QString& chatId, const QString& content)
{
    return api_.post(chatPath(chatId) / "announcements", QJsonObject{{"content", content}});
}

Answer<> ChatService::updateAnnouncement(const QString& chatId, qint64 announcementId, const QString& content)
{
    return api_.put(chatPath(chatId) / "announcements" / announcementId, QJsonObject{{"content", content}});
}

Answer<> ChatService::deleteAnnouncement(const QString& chatId, qint64 announcementId)
{
    return api_.remove(chatPath(chatId) / "announcements" / announcementId);
}

} // namespace jorvex
