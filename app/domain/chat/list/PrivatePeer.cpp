/*
 * Finds the other user's uuid by asking the chat record first, then the inbox row, then the
 * contact that matches the row's peer id. An id equal to the conversation's own counts as blank,
 * so the search moves on to the next source.
 */
#include "domain/chat/list/PrivatePeer.h"

#include "core/utils/Text.h"

namespace jorvex {

QString privatePeerUuid(const QString& chatId, const QList<ContactItem>& contacts, const Chat* chat,
                        const ChatItem* chatItem)
{
    // Some records name the conversation itself where they should name the peer.
    const auto candidate = [&](const QString& id) {
        return id.trimmed() == chatId ? QString() : id.trimmed();
    };

    QString fromChat;
    if (chat && chat->type == ChatType::privateChat && (chat->uuid == chatId || chat->id == chatId))
        fromChat = candidate(chat->targetUserId);
    // Without a private row for this very conversation, the chat record's answer is final, even
    // when it is empty.
    if (!chatItem || chatItem->id != chatId || chatItem->type != ChatType::privateChat)
        return fromChat;

    const auto peerId = candidate(chatItem->peerUserId);
    const auto contact =
        std::ranges::find_if(contacts, [&](const ContactItem& item) { return item.is(peerId); });
    return firstNonBlank({fromChat, candidate(chatItem->peerUuid),
                          contact == contacts.end() ? QString() : candidate(contact->uuid)});
}

} // namespace jorvex
