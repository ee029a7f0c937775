#pragma once

#include "core/router/PageState.h"
#include "core/services/api/Chat.h"
#include "core/services/api/ChatRecords.h"
#include "core/state/Family.h"
#include "domain/chat/list/ChatEntries.h"
#include "domain/contacts/book/ContactItem.h"
#include "features/profile/PersonMenu.h"
#include "features/profile/ProfileRules.h"
#include "features/profile/person/CommonGroups.h"
#include "features/profile/person/PersonBlocking.h"
#include "features/profile/person/PersonRecord.h"
#include "features/profile/person/PersonSharing.h"
#include "features/profile/person/PrivateChatLink.h"
#include "features/profile/sections/HistoryClearing.h"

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

    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY changed)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool isCurrentUser READ isCurrentUser NOTIFY changed)
    Q_PROPERTY(bool isContact READ isContact NOTIFY changed)
    Q_PROPERTY(bool isBlocked READ isBlocked NOTIFY changed)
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
    /// Empty without one; what it has shared is counted beside the page.
    Q_PROPERTY(QString privateChatId READ privateChatId NOTIFY changed)
    /// The mute switch shows only once this is known.
    Q_PROPERTY(bool muteKnown READ muteKnown NOTIFY changed)
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY changed)
    Q_PROPERTY(bool loadingGroups READ loadingGroups NOTIFY changed)
    Q_PROPERTY(int commonGroupCount READ commonGroupCount NOTIFY changed)

public:
    explicit UserProfilePageState(QObject* parent = nullptr);

    QString panel() const;
    bool embedded() const { return argument<bool>("embedded"); }
    QString title() const;
    QString groupGuard() const;
    bool isLoading() const { return person_->isLoading(); }
    bool loadFailed() const { return person_->loadFailed(); }
    bool isLoaded() const { return !isLoading() && !loadFailed(); }
    bool isContact() const { return person_->isContact(); }
    bool busy() const { return busy_ || privateChat_->busy(); }
    bool isBlocked() const { return blocking_->isBlocked(); }
    bool muteKnown() const { return privateChat_->muteKnown(); }
    bool isMuted() const { return privateChat_->isMuted(); }
    bool isCurrentUser() const;
    bool requiresContact() const { return !isCurrentUser() && !isContact(); }
    bool sourceAllowsProfile() const;
    bool canCall() const;
    QString avatarSeed() const { return argument("userId"); }
    QString displayName() const { return person_->displayName(); }
    QString nicknameLine() const { return person_->nicknameLine(); }
    QString remark() const { return person_->remark(); }
    QString publicUsername() const { return person_->publicUsername(); }
    QString contactCloudId() const { return person_->contactCloudId(); }
    QString cloudIdLine() const { return person_->cloudIdLine(); }
    QString bio() const { return record().bio.value_or(QString()).trimmed(); }
    QString avatar() const { return record().avatar.value_or(argument("avatar")); }
    QString nicknameColor() const { return record().nicknameColor.value_or(QString()); }
    QString premiumType() const { return record().premiumType.value_or(QString()); }
    QString emojiAvatar() const { return record().emojiAvatar.value_or(QString()); }
    QString statusText() const;
    bool isOfficial() const;
    bool hasPrivateChat() const { return privateChat_->exists(); }
    const QString& privateChatId() const { return privateChat_->chatId(); }
    int commonGroupCount() const { return commonGroups_->count(); }
    bool loadingGroups() const { return commonGroups_->isLoading(); }
    /// The person's id as the server gave it, else the one that the page was opened with.
    QString targetId() const { return person_->id(); }
    bool matchesTarget(const QString& value) const { return person_->matchesTarget(value); }

    Q_INVOKABLE void openPanel(const QString& panel);
    /// The leading button: back to the card, or away from the page.
    Q_INVOKABLE void back();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void copy(const QString& text);

    Q_INVOKABLE void editRemark() { person_->editRemark(); }
    Q_INVOKABLE void startChat() { startChatTask(); }
    Q_INVOKABLE void chooseCall() { chooseCallTask(); }
    Q_INVOKABLE void toggleContact() { menu_->toggleContact(); }
    Q_INVOKABLE void showMoreOptions() { menu_->show(); }
    Q_INVOKABLE void toggleMute() { privateChat_->toggleMute(); }
    Q_INVOKABLE void editMyProfile() { editMyProfileTask(); }
    Q_INVOKABLE void showCommonGroups();
    Q_INVOKABLE void showAvatar();

    // Each is what a menu entry runs; they are open to tests.
    Task<> clearHistory(bool forBoth) { return menu_->clearHistory(forBoth); }
    /// Loads the profile, then what belongs to another user's: the block status, the common groups and the
    /// private chat with its counts.
    Task<> refresh();

protected:
    void start() override;

private:
    friend class PersonMenu;
    enum class Panel { card, details, chat };

    Task<> startChatTask();
    Task<> chooseCallTask();
    Task<> editMyProfileTask();
    const ProfileRecord& record() const { return person_->record(); }
    void closePane();
    void update();

    Panel panel_ = Panel::card;
    bool busy_ = false;
    std::optional<Lease<ChatDetailEntry>> sourceGroup_;
    PersonRecord* person_;
    PrivateChatLink* privateChat_;
    PersonBlocking* blocking_;
    PersonSharing* sharing_;
    HistoryClearing* clearing_;
    CommonGroups* commonGroups_;
    PersonMenu* menu_;
};

} // namespace jorvex
