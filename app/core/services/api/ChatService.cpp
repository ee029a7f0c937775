#include "core/services/api/ChatService.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/network/ApiClient.h"
#include "core/services/api/MessageDecoder.h"
#include "core/services/api/MessageSender.h"
#include "core/services/api/WireFields.h"
#include "core/services/e2ee/E2EEService.h"
#include "core/services/session/SystemSettingsService.h"

namespace jorvex {
namespace {

template <class T = Json>
using Answer = ChatService::Answer<T>;

constexpr int chatPageSize = 100;
constexpr int maxChatPages = 50;
/// For a POST that only reads, or that leaves the same state however often it arrives.
RequestOptions repeatable()
{
    return {.repeatable = true};
}

ApiPath chatPath(const QString& chatId)
{
    return ApiPath("chat") / chatId;
}

ApiPath paged(const ApiPath& path, int page, int pageSize)
{
    return path.with("page", page).with("page_size", pageSize);
}

QJsonObject messageKey(const QString& chatId, const QString& msgId)
{
    return {{"chat_id", chatId}, {"msg_id", msgId}};
}

QJsonObject reactionOf(const QString& chatId, const QString& msgId, const QString& emoji)
{
    return {{"chat_id", chatId}, {"msg_id", msgId}, {"emoji", emoji}};
}

QString wireName(SharedKind kind)
{
    constexpr std::array names{"media", "file", "link", "voice"};
    return names.at(static_cast<size_t>(kind));
}

/// A member of the data, which has to be an object.
Json field(const Json& data, QAnyStringView key)
{
    data.object();
    return data[key];
}

/// The members come bare or under "list", and a failure has an empty list.
Answer<QList<ChatMember>> membersOf(Answer<> call)
{
    auto response = (co_await call)
                        .read(
                            [](const Json& data) {
                                return (data.isArray() ? data : data["list"]).list(ChatMember::fromJson);
                            },
                            "members");
    if (!response.isSuccess() || !response.data)
        response.data.emplace();
    co_return response;
}

} // namespace

const Provider<ChatService> chatServiceProvider{Lifetime::account, [] {
                                                    return std::make_unique<ChatService>(
                                                        apiClientProvider(), e2eeServiceProvider(),
                                                        systemSettingsServiceProvider());
                                                }};

ChatService::ChatService(ApiClient& api, E2EEService& e2ee, SystemSettingsService& settings)
    : api_(api),
      decoder_(std::make_unique<MessageDecoder>(e2ee)),
      sender_(std::make_unique<MessageSender>(api, e2ee, settings))
{
}

ChatService::~ChatService() = default;

Answer<Message> ChatService::sendMessage(OutgoingMessage message)
{
    co_return co_await decoder_->decodeAnswer(co_await sender_->send(message));
}

Answer<> ChatService::editMessage(const MessageEdit& edit)
{
    return sender_->edit(edit);
}

Answer<HistoryPage> ChatService::getMessages(QString chatId, std::optional<qint64> beforeSeq, int limit)
{
    const ApiPath list("message/list");
    const auto path = beforeSeq ? list.with("chat_id", chatId).with("before_seq", *beforeSeq)
                                : list.with("include_pending_wallet", 1).with("chat_id", chatId);
    const auto raw = co_await api_.get(path.with("limit", limit), &Json::items, {.fresh = true});
    const auto read = co_await decoder_->decodeList(raw);
    const auto malformed = read.isSuccess() && raw.data ? raw.data->size() - read.data->size() : 0;
    co_return {read.code, read.message, HistoryPage{*read.data, int(malformed)}, read.httpStatus};
}

Answer<QList<Message>> ChatService::syncMessages(QString chatId, qint64 lastSeq)
{
    const auto readItems = [](const Json& data) {
        return (data.isObject() ? data["messages"] : data).items();
    };
    co_return co_await decoder_->decodeList(co_await api_.post(
        "message/sync", QJsonObject{{"chat_id", chatId}, {"last_seq", lastSeq}}, readItems, repeatable()));
}

Answer<MediaWindow> ChatService::mediaWindow(QString chatId, qint64 seq, bool newer)
{
    const auto readItems = [](const Json& data) {
        if (!data["messages"].isArray() || !data["next_seq"].tryInteger())
            throw JsonError("not a media window");
        return data["messages"].items();
    };
    const QJsonObject body{{"chat_id", chatId}, {"seq", seq}, {"direction", newer ? "newer" : "older"}};
    const auto response = co_await api_.post("message/media/window", body, repeatable());
    const auto window = co_await decoder_->decodeList(response.read(readItems, "a media window"));
    if (!window.isSuccess() || !response.hasData())
        co_return window.failure();
    co_return {window.code, {}, MediaWindow{*window.data, response.data["next_seq"].integer()}};
}

Answer<> ChatService::markAsRead(const QString& chatId, qint64 msgSeq)
{
    return api_.post("message/read", QJsonObject{{"chat_id", chatId}, {"msg_seq", msgSeq}}, repeatable());
}

Task<Message> ChatService::parseIncomingMessage(const Json& json)
{
    return decoder_->decode(json);
}

Answer<> ChatService::deleteMessage(const QString& chatId, const QString& msgId)
{
    return api_.post("message/delete", messageKey(chatId, msgId));
}

Answer<> ChatService::revokeMessage(const QString& chatId, const QString& msgId)
{
    return api_.post("message/revoke", messageKey(chatId, msgId));
}

Answer<Message> ChatService::forwardMessage(QString sourceChatId, QString sourceMsgId, QString targetChatId)
{
    const QJsonObject body{
        {"source_chat_id", sourceChatId}, {"source_msg_id", sourceMsgId}, {"target_chat_id", targetChatId}};
    co_return co_await decoder_->decodeAnswer(co_await api_.post("message/forward", body));
}

Answer<> ChatService::pinMessage(const QString& chatId, const QString& messageId)
{
    return api_.post(chatPath(chatId) / "pin-message", QJsonObject{{"message_id", messageId}});
}

Answer<> ChatService::unpinMessage(const QString& chatId, const QString& messageId)
{
    return api_.remove((chatPath(chatId) / "pin-message").with("message_id", messageId));
}

Answer<> ChatService::getPinnedMessage(const QString& chatId)
{
    // Loaded again when a pin or an unpin is announced, which a load still in flight may not show.
    return api_.get(chatPath(chatId) / "pin-message", {.afterChange = true});
}

Answer<> ChatService::addReaction(const QString& chatId, const QString& msgId, const QString& emoji)
{
    return api_.post("message/reaction/add", reactionOf(chatId, msgId, emoji));
}

Answer<> ChatService::removeReaction(const QString& chatId, const QString& msgId, const QString& emoji)
{
    return api_.post("message/reaction/remove", reactionOf(chatId, msgId, emoji));
}

Answer<UserChatList> ChatService::getChatList()
{
    const auto readRows = [](const Json& data) { return field(data, "list").list(UserChat::fromJson); };
    UserChatList list{.isPartial = true};
    for (int page = 1; page <= maxChatPages && list.isPartial; ++page) {
        // Loaded again for changes that the server announces, which a load still in flight may not show.
        const auto rows = co_await api_.get(paged("chat/list", page, chatPageSize).with("include_self", 1),
                                            readRows, {.afterChange = true});
        if (!rows.isSuccess() || !rows.data) {
            if (list.chats.isEmpty())
                co_return rows.failure();
            break;
        }
        list.chats += *rows.data;
        list.isPartial = rows.data->size() >= chatPageSize;
    }
    co_return {0, "success", list};
}

Answer<Chat> ChatService::getChat(const QString& chatId)
{
    return api_.get(chatPath(chatId), &Chat::fromJson, {.fresh = true});
}

Answer<Chat> ChatService::createChat(const NewChat& chat)
{
    return api_.post("chat/create", chat.toJson(), &Chat::fromJson);
}

Answer<Chat> ChatService::updateChat(const QString& chatId, const ChatUpdate& update)
{
    return api_.put(chatPath(chatId), update.toJson(), &Chat::fromJson);
}

Answer<> ChatService::ensureSelfChat()
{
    const auto response = co_await api_.post("chat/self", {}, repeatable());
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

Answer<> ChatService::sendGroupBuzz(const QString& chatId)
{
    return api_.post(ApiPath("message/group-buzz") / chatId, QJsonObject());
}

Answer<bool> ChatService::toggleMuteChat(const QString& chatId)
{
    return api_.post(chatPath(chatId) / "mute-chat", {},
                     [](const Json& data) { return field(data, "is_muted").boolean(); });
}

Answer<bool> ChatService::togglePin(QString chatId)
{
    const auto response = co_await api_.post(chatPath(chatId) / "pin");
    const auto pinned = response.data["is_pinned"].tryBoolean();
    if (!response.isSuccess())
        co_return response.failure();
    if (!pinned)
        co_return ApiFailure{};
    co_return {response.code, response.message, pinned};
}

Answer<int> ChatService::toggleUnread(const QString& chatId)
{
    return api_.post(chatPath(chatId) / "toggle-unread", {},
                     [](const Json& data) { return wire::smallInteger(field(data, "unread_count")); });
}

Answer<QList<ChatMember>> ChatService::getMembers(const QString& chatId, int page)
{
    return membersOf(api_.get(paged(chatPath(chatId) / "members", page, memberPageSize), {.fresh = true}));
}

Answer<QList<ChatMember>> ChatService::searchMembers(const QString& chatId, const QString& keyword,
                                                     int pageSize)
{
    return membersOf(api_.get(
        paged((chatPath(chatId) / "members/search").with("keyword", keyword), 1, pageSize), {.fresh = true}));
}

Answer<MuteStatus> ChatService::getMuteStatus(const QString& chatId, const QString& userId)
{
    return api_.get((chatPath(chatId) / "mute-status").with("user_id", userId), &MuteStatus::fromJson,
                    {.fresh = true});
}

Answer<> ChatService::setMyGroupNickname(const QString& chatId, const QString& nickname)
{
    return api_.put(chatPath(chatId) / "my-nickname", QJsonObject{{"nickname", nickname}});
}

Answer<> ChatService::transferOwner(const QString& chatId, const QString& userId)
{
    return api_.post(chatPath(chatId) / "transfer-owner", QJsonObject{{"user_id", userId}});
}

Answer<> ChatService::removeMember(const QString& chatId, const QString& userId)
{
    return api_.remove(chatPath(chatId) / "members" / userId);
}

Answer<> ChatService::muteMember(const QString& chatId, const QString& userId, int minutes)
{
    return api_.post(chatPath(chatId) / "mute", QJsonObject{{"user_id", userId}, {"duration", minutes}});
}

Answer<> ChatService::unmuteMember(const QString& chatId, const QString& userId)
{
    return api_.post(chatPath(chatId) / "unmute", QJsonObject{{"user_id", userId}});
}

Answer<QList<JoinRequest>> ChatService::getJoinRequests(QString chatId)
{
    auto response = co_await api_.get(chatPath(chatId) / "join-requests", [](const Json& data) {
        return field(data, "list").list(JoinRequest::fromJson);
    });
    if (response.isSuccess() && response.data)
        response.message = "success";
    else if (response.message.isEmpty())
        response.message = localized("request_failed");
    co_return response;
}

Answer<> ChatService::reviewJoinRequest(const QString& chatId, const QString& requestId, bool approve)
{
    return api_.post(chatPath(chatId) / "join-requests" / requestId / "review",
                     QJsonObject{{"approve", approve}});
}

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

Answer<SearchMessageResult> ChatService::searchMessages(const QString& chatId, const QString& keyword)
{
    return api_.get((chatPath(chatId) / "search").with("keyword", keyword), &SearchMessageResult::fromJson);
}

Answer<ChatMediaResult> ChatService::getChatMedia(const QString& chatId, SharedKind kind, int page)
{
    return api_.get(ApiPath("message/media")
                        .with("chat_id", chatId)
                        .with("type", wireName(kind))
                        .with("page", page)
                        .with("limit", sharedPageSize),
                    &ChatMediaResult::fromJson);
}

Answer<ChatMediaCounts> ChatService::getChatMediaCounts(const QString& chatId)
{
    return api_.get(ApiPath("message/media/count").with("chat_id", chatId), &ChatMediaCounts::fromJson);
}

} // namespace jorvex
