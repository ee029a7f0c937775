#pragma once

#include "core/network/ApiClient.h"
#include "core/services/socket/WebSocketService.h"

namespace jorvex {

/// One entry of the block list, as the server lists it.
struct BlockedUser {
    QString id;
    /// The blocked user's id, by which the entry is removed.
    QString userId;
    QString username;
    /// The nickname, else the username.
    QString displayName;
    /// A full media address, or none.
    std::optional<QString> avatar;

    /// Throws JsonError when a field has the wrong type.
    static BlockedUser fromJson(const Json& json);
};

/// Whether a refusal to block says that the user is on the list already, which counts as done.
bool saysAlreadyBlocked(const QString& serverMessage);
/// Whether a refusal of a friend request, or of the consent to one, says that a block stands between the two
/// users: the server's reason is then worth showing as it is.
bool saysBlockedFriendship(const QString& serverMessage);
/// What a friend request says when the user has blocked its other side, as the server would say it.
extern const char* const unblockFirst;

/// The signed-in user's block list, which the profile, the calls, the timeline and the blocked-users page
/// share: blocking and unblocking, the check for one user, and the whole list. Each answer that tells who is
/// blocked is remembered, and every change, from this device or another, is announced once.
class BlockList : public QObject {
    Q_OBJECT

public:
    explicit BlockList(ApiClient& api) : api_(api) {}

    /// Follows the changes made on the user's other devices.
    void follow(WebSocketService& socket);

    /// A refusal saying that the user is blocked already answers success.
    Task<ApiResponse<>> block(QString userId);
    Task<ApiResponse<>> unblock(QString userId);
    /// Whether the signed-in user blocks this one. A failure when the server refused or did not say, and
    /// one of the client's own (clientFailureCode) when no answer came or the id is empty.
    Task<ApiResponse<bool>> check(QString userId);
    /// Loads the whole list; a failure leaves users() as it was.
    Task<ApiResponse<QList<BlockedUser>>> load();

    /// The list as last loaded, without the users whom an answer or an event has since called unblocked. A
    /// user blocked since is known only by id, so only the next load() lists them.
    const QList<BlockedUser>& users() const { return users_; }
    /// The last thing the server said about the user, if anything.
    std::optional<bool> known(const QString& userId) const;

signals:
    /// The user was blocked or unblocked.
    void changed(const QString& userId, bool blocked);
    /// users() was reloaded.
    void listChanged();

private:
    void remember(const QString& userId, bool blocked);

    ApiClient& api_;
    QList<BlockedUser> users_;
    QHash<QString, bool> known_;
};

extern const Provider<BlockList> blockListProvider;

} // namespace jorvex
