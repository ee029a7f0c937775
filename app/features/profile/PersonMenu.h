#pragma once

#include "core/async/Task.h"
#include "features/profile/person/PersonSharing.h"

#include <QObject>

namespace jorvex {

class UserProfilePageState;

/// What the profile's more-options menu offers for another user, and what each entry runs: adding or
/// removing the contact, the chat settings, the remark, sharing the card, searching the messages, the
/// report, clearing the history, and blocking or unblocking.
class PersonMenu : public QObject {
public:
    explicit PersonMenu(UserProfilePageState& page);

    Task<> show();
    /// Asks the person to be a friend, or offers to remove them; the page's contact button runs it too.
    Task<> toggleContact();
    Task<> clearHistory(bool forBoth);

private:
    void run(const QString& key);
    Task<> showClearChatDialog();
    Task<> searchMessages();
    /// What the person shows everyone, to send as a card.
    SharedPerson sharedPerson() const;

    UserProfilePageState& page_;
};

} // namespace jorvex
