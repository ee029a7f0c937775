#include "domain/contacts/book/SelfContact.h"

namespace jorvex {

std::optional<ContactItem> selfContact(const std::optional<User>& user)
{
    if (!user || user->uuid.trimmed().isEmpty())
        return std::nullopt;
    ContactItem self;
    self.id = user->id;
    self.uuid = user->uuid;
    self.name = (user->nickname.isEmpty() ? user->username : user->nickname) + QStringLiteral("（我）");
    self.username = user->username;
    self.avatar = user->avatar;
    const auto publicId = user->shortId.trimmed();
    const bool sixDigits =
        publicId.size() == 6 && std::ranges::all_of(publicId, [](QChar c) { return c.isDigit(); });
    self.bio = QStringLiteral("自己 ") + (sixDigits ? publicId : QString());
    return self;
}

} // namespace jorvex
