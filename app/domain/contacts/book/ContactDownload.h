#pragma once

#include "core/network/ApiClient.h"
#include "domain/contacts/book/ContactItem.h"

namespace jorvex {

/// The whole contact list, page by page. Throws std::runtime_error rather than yield a part of it. No further
/// page is asked for once the owner has gone.
Task<QList<ContactItem>> fetchAllContacts(const QObject* owner, ApiClient* api);

} // namespace jorvex
