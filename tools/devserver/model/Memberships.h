#pragma once

#include "tools/devserver/Backend.h"

namespace jorvex::devserver {

struct MembershipOffer {
    qint64 id;
    const char* tier;
    const char* name;
    int durationDays;
    double price;
    int groupMaxMembers;
    int groupCreationLimit;
};

inline constexpr MembershipOffer membershipOffers[] = {
    {1, "vip", "VIP", 30, 30, 500, 20},
    {2, "super", "Super VIP", 365, 298.8, 2000, 100},
};

struct Membership {
    qint64 planId = 0;
    QDateTime expiresAt;
    STORED_FIELDS(planId, expiresAt)
};

struct Memberships {
    static constexpr auto section = "memberships";
    QMap<QString, Membership> byUser;
    STORED_FIELDS(byUser)
};

/// Starts the user's membership, or adds the offer's days to a running one. It takes no payment.
void grantMembership(Backend& backend, User& user, const MembershipOffer& offer);

} // namespace jorvex::devserver
