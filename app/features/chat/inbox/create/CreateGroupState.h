#pragma once

#include "core/services/session/SystemSettingsService.h"
#include "domain/contacts/book/ContactListNotifier.h"
#include "features/chat/inbox/create/ConversationDraft.h"
#include "shared/people/picker/PeoplePicker.h"

namespace jorvex {

/// A new group and the choice of its members. Argument: "initialMemberId", a friend to select at once.
class CreateGroupState : public ConversationDraft {
    Q_OBJECT
    Q_CLASSINFO("arguments", "initialMemberId")
    QML_ELEMENT
    /// The page lists the friends by initial; the sheet keeps the contact book's order.
    Q_PROPERTY(bool pageMode MEMBER pageMode_ NOTIFY changed)
    Q_PROPERTY(jorvex::PeoplePicker* picker READ picker CONSTANT)
    Q_PROPERTY(bool joinApproval MEMBER joinApproval_ NOTIFY changed)
    Q_PROPERTY(bool loadingContacts MEMBER loadingContacts_ NOTIFY changed)
    Q_PROPERTY(bool searching READ isSearching NOTIFY changed)
    Q_PROPERTY(bool friendsOnly READ isFriendsOnly NOTIFY changed)

public:
    CreateGroupState() : ConversationDraft("crop_group_avatar", "create_group_failed") {}

    PeoplePicker* picker() { return &picker_; }
    bool isSearching() const { return !query_.isEmpty(); }
    bool isFriendsOnly() const { return settings_.value().groupInviteRequireFriend; }
    bool canCreate() const override { return ConversationDraft::canCreate() && picker_.selectedCount() > 0; }

    /// Filters once the typing pauses.
    Q_INVOKABLE void search(const QString& text);
    Q_INVOKABLE void reloadContacts() { reload(); }

private:
    void start() override;
    Request request() const override;
    Task<> ensureContactsLoaded();
    Task<> reload();
    void list();

    ContactListNotifier& contacts_ = contactListProvider();
    const SystemSettingsNotifier& settings_ = systemSettingsProvider();
    PeoplePicker picker_;
    Timer searchPause_;
    QString query_;
    bool pageMode_ = false;
    bool joinApproval_ = false;
    bool loadingContacts_ = contacts_.contacts().isEmpty();
};

} // namespace jorvex
