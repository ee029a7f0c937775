#pragma once

#include "core/router/PageState.h"
#include "core/services/api/Chat.h"
#include "core/services/api/ChatRecords.h"
#include "core/state/Family.h"
#include "domain/chat/list/ChatEntries.h"
#include "domain/contacts/book/ContactItem.h"
#include "features/profile/ProfileRules.h"

namespace jorvex {

/// One person's profile, another user's or one's own: what is known of them, and every action on them. It is
/// the page at "/user/:userId" and in the home shell's user panel. The person may be named by the id that the
/// opener had, or by either id that the server gave; all three are recognised in events and lists.
class UserProfilePageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "userId,name,avatar,chatId,sourceGroupId,embedded")
    QML_ELEMENT
    /// "card", "details" or "chat"; the chat panel shows as the card for somebody who is no contact.
    Q_PROPERTY(QString panel READ panel NOTIFY changed)
    Q_PROPERTY(bool embedded READ embedded CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    /// Opened from a group that does not let the viewer see its members: "loading", "refused" or "".
    Q_PROPERTY(QString groupGuard READ groupGuard NOTIFY changed)

    Q_PROPERTY(bool isLoading MEMBER isLoading_ NOTIFY changed)
    Q_PROPERTY(bool loadFailed MEMBER loadFailed_ NOTIFY changed)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(bool busy MEMBER busy_ NOTIFY changed)
    Q_PROPERTY(bool isCurrentUser READ isCurrentUser NOTIFY changed)
    Q_PROPERTY(bool isContact MEMBER isContact_ NOTIFY changed)
    Q_PROPERTY(bool isBlocked MEMBER isBlocked_ NOTIFY changed)
    Q_PROPERTY(bool blockStatusLoaded MEMBER blockStatusLoaded_ NOTIFY changed)
    Q_PROPERTY(bool canCall READ canCall NOTIFY changed)

    Q_PROPERTY(QString avatarSeed READ avatarSeed CONSTANT)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    /// The nickname, shown beside a remark; empty without one.
    Q_PROPERTY(QString nicknameLine READ nicknameLine NOTIFY changed)
    Q_PROPERTY(QString remark READ remark NOTIFY changed)
    Q_PROPERTY(QString username READ publicUsername NOTIFY changed)
    Q_PROPERTY(QString cloudId READ contactCloudId NOTIFY changed)
    Q_PROPERTY(QString cloudIdLine READ cloudIdLine NOTIFY changed)
    Q_PROPERTY(QString bio READ bio NOTIFY changed)
    Q_PROPERTY(QString avatar READ avatar NOTIFY changed)
    Q_PROPERTY(QString nicknameColor READ nicknameColor NOTIFY changed)
    Q_PROPERTY(QString premiumType READ premiumType NOTIFY changed)
    Q_PROPERTY(QString emojiAvatar READ emojiAvatar NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(bool isOfficial READ isOfficial NOTIFY changed)

    Q_PROPERTY(bool hasPrivateChat READ hasPrivateChat NOTIFY changed)
    /// The mute switch shows only once this is known.
    Q_PROPERTY(bool muteKnown MEMBER muteKnown_ NOTIFY changed)
    Q_PROPERTY(bool isMuted MEMBER isMuted_ NOTIFY changed)
    /// {"media", "link", "file", "voice"}: 0 while unknown.
    Q_PROPERTY(QVariantMap mediaCounts READ mediaCounts NOTIFY changed)
    Q_PROPERTY(bool loadingGroups MEMBER loadingGroups_ NOTIFY changed)
    Q_PROPERTY(int commonGroupCount READ commonGroupCount NOTIFY changed)

public:
    QString panel() const;
    bool embedded() const { return argument<bool>("embedded"); }
    QString title() const;
    QString groupGuard() const;
    bool isLoaded() const { return !isLoading_ && !loadFailed_; }
    bool isCurrentUser() const;
    bool requiresContact() const { return !isCurrentUser() && !isContact_; }
    bool sourceAllowsProfile() const;
    bool canCall() const;
    QString avatarSeed() const { return argument("userId"); }
    QString displayName() const;
    QString nicknameLine() const;
    QString remark() const;
    QString publicUsername() const;
    QString contactCloudId() const;
    QString cloudIdLine() const;
    QString bio() const { return record_.bio.value_or(QString()).trimmed(); }
    QString avatar() const { return record_.avatar.value_or(argument("avatar")); }
    QString nicknameColor() const { return record_.nicknameColor.value_or(QString()); }
    QString premiumType() const { return record_.premiumType.value_or(QString()); }
    QString emojiAvatar() const { return record_.emojiAvatar.value_or(QString()); }
    QString statusText() const;
    bool isOfficial() const;
    bool hasPrivateChat() const { return !privateChatId_.isEmpty(); }
    QVariantMap mediaCounts() const;
    int commonGroupCount() const { return int(commonGroups_.size()); }
    /// The person's id as the server gave it, else the one that the page was opened with.
    QString targetId() const { return record_.id.isEmpty() ? argument("userId") : record_.id; }
    /// Whether the value names this person: the id that the page was opened with, or either id of the server.
    bool matchesTarget(const QString& value) const;
    /// Whether the contact is this person, by any of those ids.
    bool isTarget(const ContactItem& contact) const;

    Q_INVOKABLE void openPanel(const QString& panel);
    /// The leading button: back to the card, or away from the page.
    Q_INVOKABLE void back();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void copy(const QString& text);

    Q_INVOKABLE void editRemark() { editRemarkTask(); }
    Q_INVOKABLE void startChat() { startChatTask(); }
    Q_INVOKABLE void chooseCall() { chooseCallTask(); }
    Q_INVOKABLE void toggleContact() { toggleContactTask(); }
    Q_INVOKABLE void showMoreOptions() { moreOptionsTask(); }
    Q_INVOKABLE void toggleMute() { toggleMuteTask(); }
    Q_INVOKABLE void editMyProfile() { editMyProfileTask(); }
    Q_INVOKABLE void showMediaList(const QString& kind);
    Q_INVOKABLE void showCommonGroups();
    Q_INVOKABLE void showAvatar();

    // Each is what a menu entry runs; they are open to tests.
    Task<> toggleBlockTask();
    Task<> clearHistory(bool forBoth);
    Task<> shareContactTask();
    /// Sends the card into the private chat with this friend, which is opened if need be.
    Task<bool> sendContactCard(QString friendKey, QString friendName, QString friendAvatar = {});
    Task<> editRemarkTask();
    Task<> toggleMuteTask();
    /// Loads the profile, then what belongs to another user's: the block status, the common groups and the
    /// private chat with its counts.
    Task<> refresh();

protected:
    void start() override;

private:
    enum class Panel { card, details, chat };

    Task<> loadUserInfo();
    Task<> loadBlockStatus();
    Task<> loadCommonGroups();
    /// Takes the private chat with this user from the inbox, and tells whether it holds one.
    bool adoptListedChat();
    Task<> findPrivateChat();
    Task<> loadMediaCounts();
    Task<> startChatTask();
    Task<> chooseCallTask();
    Task<> toggleContactTask();
    Task<> moreOptionsTask();
    Task<> editMyProfileTask();
    Task<> searchMessages();
    Task<> showClearChatDialog();
    void runMenuEntry(const QString& key);
    void checkIsContact();
    void followContacts();
    void applyProfileEvent(const Json& frame);
    void closePane();
    void update();

    Panel panel_ = Panel::card;
    bool busy_ = false;
    bool isContact_ = false;
    bool isLoading_ = true;
    bool loadFailed_ = false;
    bool isBlocked_ = false;
    bool blockStatusLoading_ = true;
    bool blockStatusLoaded_ = false;
    bool muteKnown_ = false;
    bool isMuted_ = false;
    bool loadingGroups_ = true;
    ProfileRecord record_;
    std::optional<QString> remark_;
    QString privateChatId_;
    std::optional<ChatMediaCounts> mediaCounts_;
    QList<QJsonObject> commonGroups_;
    std::optional<Lease<ChatDetailEntry>> sourceGroup_;
};

} // namespace jorvex
