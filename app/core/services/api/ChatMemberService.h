#pragma once

#include "core/async/Task.h"
#include "core/network/ApiResponse.h"
#include "core/services/api/Chat.h"
#include "core/services/api/ChatRecords.h"
#include "core/state/Container.h"

namespace jorvex {

class ApiClient;

/// The back end's endpoints of a chat's members: listing and searching them, and what an owner or admin does
/// to them. It keeps no state; an answer that does not fit its record is a failure with code -1.
class ChatMemberService : public QObject {
public:
    template <class T = Json>
    using Answer = Task<ApiResponse<T>>;

    static constexpr int memberPageSize = 200;

    explicit ChatMemberService(ApiClient& api) : api_(api) {}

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
    /// The request's scale: admin is 1 and a plain member 0, unlike a member record's role.
    Answer<> setMemberRole(const QString& chatId, const QString& userId, bool admin);
    /// Answers "requires_approval" and "added" when the server says them.
    Answer<> addMembers(const QString& chatId, const QStringList& userIds);
    Answer<QList<JoinRequest>> getJoinRequests(QString chatId);
    Answer<> reviewJoinRequest(const QString& chatId, const QString& requestId, bool approve);

private:
    ApiClient& api_;
};

extern const Provider<ChatMemberService> chatMemberServiceProvider;

} // namespace jorvex
