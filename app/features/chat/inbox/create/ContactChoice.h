/*
 * Converts a contact into the Person that the people picker lists. The caller passes in whether it
 * matches, so each page applies its own search rule.
 */
#pragma once

#include "domain/contacts/book/ContactItem.h"
#include "shared/people/picker/PeoplePicker.h"

namespace jorvex {

inline Person personOf(const ContactItem& contact, bool matches)
{
    return {.id = contact.stableKey(),
            .name = contact.name,
            .avatar = contact.avatar,
            .isOnline = contact.isOnline,
            .nicknameColor = contact.nicknameColor,
            .premiumType = contact.premiumType,
            .matches = matches};
}

} // namespace jorvex
