#pragma once

#include "core/async/Clock.h"
#include "core/router/PageState.h"
#include "domain/chat/list/ChatEntries.h"
#include "domain/contacts/book/ContactListNotifier.h"
#include "shared/people/picker/PeoplePicker.h"

namespace jorvex {

/// The sheet in which an owner, an admin, or a member of a group that lets members invite, picks contacts
/// who are not in the group yet and adds them in one request. Argument: "chatId".
class AddMembersSheetState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "chatId")
    QML_ELEMENT
    Q_PROPERTY(jorvex::PeoplePicker* picker READ picker CONSTANT)
    Q_PROPERTY(bool loadingContacts MEMBER loadingContacts_ NOTIFY changed)
    Q_PROPERTY(bool searching READ isSearching NOTIFY changed)
    Q_PROPERTY(bool adding MEMBER adding_ NOTIFY changed)

public:
    static constexpr Duration searchPause = 120ms;

    PeoplePicker* picker() { return &picker_; }
    bool isSearching() const { return !query_.trimmed().isEmpty(); }

    Q_INVOKABLE void search(const QString& text);
    Q_INVOKABLE void toggle(const QString& id);
    Q_INVOKABLE void add() { addTask(); }

    Task<> addTask();

private:
    void start() override;
    Task<> ensureContactsLoaded();
    void list();

    ContactListNotifier& contacts_ = contactListProvider();
    std::optional<Lease<ChatMembersEntry>> members_;
    PeoplePicker picker_;
    Timer searchPause_;
    QString query_;
    bool loadingContacts_ = contacts_.contacts().isEmpty();
    bool adding_ = false;
};

} // namespace jorvex
