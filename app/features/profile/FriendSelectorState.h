#pragma once

#include "core/router/PageState.h"

namespace jorvex {

/// One friend to whom a card can go: the key opens the private chat with them.
struct FriendChoice {
    QString key;
    QString name;
    QString avatar;
    QString username;
};

class ContactListNotifier;
class ChatListNotifier;

/// The contacts in the book's order, then the people of the private chats who are not among them; each
/// person once.
QList<FriendChoice> friendChoices(const ContactListNotifier& contacts, const ChatListNotifier& chats);

/// The friend picker of a shared card. It closes with {"key", "name", "avatar"} of the chosen friend.
class FriendSelectorState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    /// Of {"key", "name", "avatar", "username"}, as they are shown.
    Q_PROPERTY(QVariantList friends READ friends NOTIFY changed)

public:
    QVariantList friends() const;
    Q_INVOKABLE void choose(const QString& key, const QString& name, const QString& avatar)
    {
        close(QVariantMap{{"key", key}, {"name", name}, {"avatar", avatar}});
    }

protected:
    void start() override;
};

} // namespace jorvex
