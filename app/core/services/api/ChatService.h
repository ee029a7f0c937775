#pragma once

#include "core/async/Task.h"
#include "core/network/ApiResponse.h"
#include "core/services/api/Chat.h"
#include "core/services/api/ChatRecords.h"
#include "core/state/Container.h"

namespace jorvex {

class ApiClient;

/// The back end's endpoints of whole chats: the list, one chat, joining and leaving, the user's own switches
/// and the announcements. It keeps no state; an answer that does not fit its record is a failure with code
/// -1. Messages, members and shared media have services of their own.
class ChatService : public QObject {
public:
    template <class T = Json>
    using Answer = Task<ApiResponse<T>>;

    explicit ChatService(ApiClient& api) : api_(api) {}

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

    // The user's own switches; each yields the new value.
    Answer<bool> toggleMuteChat(const QString& chatId);
    Answer<bool> togglePin(QString chatId);
    Answer<int> toggleUnread(const QString& chatId);

    // Announcements.
    Answer<AnnouncementListResult> getAnnouncements(const QString& chatId, int pageSize, int page = 1);
    Answer<> createAnnouncement(const QString& chatId, const QString& content);
    Answer<> updateAnnouncement(const QString& chatId, qint64 announcementId, const QString& content);
    Answer<> deleteAnnouncement(const QString& chatId, qint64 announcementId);

private:
    ApiClient& api_;
};

extern const Provider<ChatService> chatServiceProvider;

} // namespace jorvex
