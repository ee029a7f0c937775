/*
 * Merges the contact book and the private chats into one list of people and hands it to QML as
 * rows. Nothing is cached: friends() rebuilds the list from both notifiers on each read, and
 * start() forwards their signals as changed() so that bound views read it again.
 */
#include "features/profile/FriendSelectorState.h"

#include "core/i18n/AppLocalizations.h"
#include "core/utils/PublicIdentity.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/contacts/book/ContactListNotifier.h"

namespace jorvex {

QList<FriendChoice> friendChoices(const ContactListNotifier& contacts, const ChatListNotifier& chats)
{
    QSet<QString> seen;
    QList<FriendChoice> choices;
    for (const auto& contact : contacts.contacts()) {
        const auto key = contact.stableKey();
        if (key.isEmpty() || seen.contains(key))
            continue;
        // Both ids are remembered because a chat may know the person by just one of them: a
        // contact with key "u-1" and id "42" also hides a chat whose peerUuid is null and whose
        // peerUserId is "42".
        seen << key << contact.id;
        choices.append({key, contact.name, contact.avatar, contact.username});
    }
    for (const auto& chat : chats.allChats()) {
        if (chat->type != ChatType::privateChat || chat->isSelf)
            continue;
        const auto key = chat->peerUuid.isNull() ? chat->peerUserId : chat->peerUuid;
        if (key.isEmpty() || seen.contains(chat->peerUserId) || seen.contains(key))
            continue;
        seen << key << chat->peerUserId;
        choices.append({key, chat->name, chat->avatar, {}});
    }
    return choices;
}

void FriendSelectorState::start()
{
    connect(&contactListProvider(), &ContactListNotifier::changed, this, &FriendSelectorState::changed);
    connect(&chatListProvider(), &ChatListNotifier::chatsChanged, this, &FriendSelectorState::changed);
}

QVariantList FriendSelectorState::friends() const
{
    QVariantList rows;
    const auto user = localized("user");
    for (const auto& choice : friendChoices(contactListProvider(), chatListProvider())) {
        const auto username = publicIdentityValue(choice.username);
        const auto name = publicDisplayName(choice.name, username.isEmpty() ? user : username);
        rows.append(QVariantMap{
            {"key", choice.key}, {"name", name}, {"avatar", choice.avatar}, {"username", username}});
    }
    return rows;
}

} // namespace jorvex
