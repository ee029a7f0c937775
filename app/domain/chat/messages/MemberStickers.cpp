/*
 * Asks for the user's membership and allows the stickers until it expires. The timer then
 * withdraws the permission before it asks again, so a membership that was renewed meanwhile
 * restores it.
 */
#include "domain/chat/messages/MemberStickers.h"

#include "core/services/membership/MembershipService.h"

namespace jorvex {

Lease<MemberStickers> memberStickersProvider()
{
    static const Family<MemberStickers> holders{0s, [](const QString&) {
                                                    return std::make_unique<MemberStickers>(
                                                        membershipServiceProvider(),
                                                        !appContainer().accountId().isEmpty());
                                                }};
    return holders({});
}

// An active membership without a valid end date gives no access, and one that ends exactly now has
// already ended.
bool stickerAccess(const std::optional<MembershipInfo>& info, const QDateTime& now)
{
    return info && info->active && info->expireAt.isValid() && info->expireAt > now;
}

MemberStickers::MemberStickers(MembershipService& membership, bool isSignedIn) : membership_(membership)
{
    if (isSignedIn)
        refresh();
}

Task<> MemberStickers::refresh()
{
    const auto response = co_await membership_.getBundle();
    const auto now = Clock::now();
    // Returning here leaves the stickers disallowed, as refresh() runs only at the start or just
    // after the permission was withdrawn.
    if (!response.isSuccess() || !response.data || !stickerAccess(response.data->membership, now))
        co_return;
    // The check above used the same moment, so the delay is always greater than zero.
    expiry_.once(Duration(now.msecsTo(response.data->membership->expireAt)), [this] {
        setAllowed(false);
        refresh();
    });
    setAllowed(true);
}

void MemberStickers::setAllowed(bool allowed)
{
    isAllowed_ = allowed;
    emit changed();
}

} // namespace jorvex
