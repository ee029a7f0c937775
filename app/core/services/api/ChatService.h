#pragma once

#include "core/async/Task.h"
#include "core/network/ApiResponse.h"
#include "core/services/api/Chat.h"
#include "core/services/api/ChatRecords.h"
#include "core/services/api/Message.h"
#include "core/state/Container.h"

namespace jorvex {

class ApiClient;
class E2EEService;
class MessageDecoder;
class MessageSender;
class SystemSettingsService;

/// The back end's chat and message endpoints. It keeps no state, and only parseIncomingMessage throws: an
/// answer that does not fit its record is a failure with code -1.
class ChatService : public QObject {
public:
    template <class T = Json>
    using Answer = Task<ApiResponse<T>>;

    static constexpr int historyPageSize = 30;
    static constexpr int memberPageSize = 200;
    static constexpr int sharedPageSize = 20;

    ChatService(ApiClient& api, E2EEService& e2ee, SystemSettingsService& settings);
    ~ChatService() override;

    // Sending and editing, encrypted as the server's mode demands. Whatever is worth another try (the
    // network, HTTP 401, 408, 429 and 5xx, a mode that is not known yet) has code -1; a positive code
    // refuses.
    Answer<Message> sendMessage(OutgoingMessage message);
    Answer<> editMessage(const MessageEdit& edit);

    // Receiving. A malformed message is left out of its list.
    Answer<HistoryPage> getMessages(QString chatId, std::optional<qint64> beforeSeq = {},
                                    int limit = historyPageSize);
    Answer<QList<Message>> syncMessages(QString chatId, qint64 lastSeq);
    Answer<MediaWindow> mediaWindow(QString chatId, qint64 seq, bool newer);
    Answer<> markAsRead(const QString& chatId, qint64 msgSeq);
    /// Decrypts the message, or puts a placeholder text in its place. Throws JsonError for a malformed one.
    Task<Message> parseIncomingMessage(const Json& json);

    // Single messages.
    Answer<> deleteMessage(const QString& chatId, const QString& msgId);
    Answer<> revokeMessage(const QString& chatId, const QString& msgId);
    Answer<Message> forwardMessage(QString sourceChatId, QString sourceMsgId, QString targetChatId);
    Answer<> pinMessage(const QString& chatId, const QString& messageId);
    Answer<> unpinMessage(const QString& chatId, const QString& messageId);
    Answer<> getPinnedMessage(const QString& chatId);
    Answer<> addReaction(const QString& chatId, const QString& msgId, const QString& emoji);
    Answer<> removeReaction(const QString& chatId, const QString& msgId, const QString& emoji);

    // Whole chats.
    Answer<UserChatList> getChatList();
    Answer<Chat> getChat(const QString& chatId);
    Answer<Chat> createChat(const NewChat& chat);
    Answer<Chat> updateChat(const QString& chatId, const ChatUpdate& update);
    /// The data is an object that names the chat in "chat_id" or "uuid".
    Answer<> ensureSelfChat();
    /// The data has "requires_approval" when the request waits for an admin.
    Answer<> joinChat(const QString& chatId);
    Answer<> leaveChat(const QString& chatId);
    Answer<> hideChat(const QString& chatId);
    Answer<> clearChatHistory(const QString& chatId);
    Answer<> clearChatHistoryForBoth(const QString& chatId);
    Answer<> sendGroupBuzz(const QString& chatId);

    // The user's own switches; each yields the new value.
    Answer<bool> toggleMuteChat(const QString& chatId);
    Answer<bool> togglePin(QString chatId);
    Answer<int> toggleUnread(const QString& chatId);

    // Members.
    Answer<QList<ChatMember>> getMembers(const QString& chatId, int page = 1);
    Answer<QList<ChatMember>> searchMembers(const QString& chatId, const QString& keyword,
                                            int pageSize = memberPageSize);
    Answer<MuteStatus> getMuteStatus(const QString& chatId, const QString& userId);
    Answer<> setMyGroupNickname(const QString& chatId, const QString& nickname);
    Answer<> transferOwner(const QString& chatId, const QString& userId);
    Answer<> removeMember(const QString& chatId, const QString& userId);
    /// Zero minutes mute without end.
    Answer<> muteMember(const QString& chatId, const QString& userId, int minutes);
    Answer<> unmuteMember(const QString& chatId, const QString& userId);
    Answer<QList<JoinRequest>> getJoinRequests(QString chatId);
    Answer<> reviewJoinRequest(const QString& chatId, const QString& requestId, bool approve);

    // Announcements.
    Answer<AnnouncementListResult> getAnnouncements(const QString& chatId, int pageSize, int page = 1);
    Answer<> createAnnouncement(const QString& chatId, const QString& content);
    Answer<> updateAnnouncement(const QString& chatId, qint64 announcementId, const QString& content);
    Answer<> deleteAnnouncement(const QString& chatId, qint64 announcementId);

    // Search and shared items.
    Answer<SearchMessageResult> searchMessages(const QString& chatId, const QString& keyword);
    /// Pages count from 1.
    Answer<ChatMediaResult> getChatMedia(const QString& chatId, SharedKind kind, int page);
    Answer<ChatMediaCounts> getChatMediaCounts(const QString& chatId);

private:
    ApiClient& api_;
    std::unique_ptr<MessageDecoder> decoder_;
    std::unique_ptr<MessageSender> sender_;
};

extern const Provider<ChatService> chatServiceProvider;

} // namespace jorvex
