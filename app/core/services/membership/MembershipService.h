#pragma once

#include "core/network/ApiClient.h"
#include "core/services/membership/Membership.h"

namespace jorvex {

/// The back end's membership endpoints.
class MembershipService {
public:
    explicit MembershipService(ApiClient& api) : api_(api) {}

    /// A success without a bundle is no better than a failure.
    Task<ApiResponse<MembershipBundle>> getBundle();
    /// Pays from the wallet. Only a `requestId` that stays the same across tries prevents paying twice.
    Task<ApiResponse<>> purchase(const MembershipPlan& plan, const QString& requestId,
                                 const QString& payPassword, const QString& acceptedAgreement);

private:
    ApiClient& api_;
};

extern const Provider<MembershipService> membershipServiceProvider;

/// What to tell the user after a refused purchase.
QString membershipServerMessage(const QString& message);

} // namespace jorvex
