#pragma once

#include "domain/chat/list/ChatItem.h"
#include "domain/contacts/book/ContactItem.h"

namespace jorvex {

/// The uuid of the other user of a private conversation, from whichever of its records knows it; either may
/// be null. Empty when none does.
QString privatePeerUuid(const QString& chatId, const QList<ContactItem>& contacts, const Chat* chat,
                        const ChatItem* chatItem);

} // namespace jorvex
