#pragma once

#include "core/async/Task.h"
#include "core/services/api/MessageContent.h"
#include "domain/contacts/book/ContactItem.h"

// The cards by which users share people and groups. Each flow ends silently when its `caller` has gone.
namespace jorvex {

/// Lets the user choose a contact or a group and confirm it; nothing when the user cancels. Throws
/// std::runtime_error for a group that has no invite token.
Task<std::optional<ContactCardInfo>> pickIdentityCard(QObject* caller, bool groups);

/// What a card tells of a contact: never the user's own remark.
ContactCardInfo publicCard(const ContactItem& contact);

/// The token of a group card's user id; nothing for anything else.
std::optional<QString> groupInviteToken(const QString& payload);

/// Shows which group a card leads to, and joins and opens it once the user agrees.
Task<> openGroupCard(QObject* caller, QString payload);

} // namespace jorvex
