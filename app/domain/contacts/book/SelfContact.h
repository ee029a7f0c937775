#pragma once

#include "core/services/session/User.h"
#include "domain/contacts/book/ContactItem.h"

namespace jorvex {

/// The signed-in user as an entry beside the contacts, which opens the self chat; none without a uuid.
std::optional<ContactItem> selfContact(const std::optional<User>& user);

} // namespace jorvex
