/*
 * Fetches the membership bundle, builds the body of a wallet purchase from a plan, and hands a
 * server message about an unconfirmed payment to the localizer.
 */
#include "core/services/membership/MembershipService.h"

#include "core/network/ServerMessages.h"
#include "core/utils/OrderedJson.h"

namespace jorvex {

// The service holds a reference to the client, so the client has to outlive it.
const Provider<MembershipService> membershipServiceProvider{
    Lifetime::process, [] { return std::make_unique<MembershipService>(apiClientProvider()); }};

Task<ApiResponse<MembershipBundle>> MembershipService::getBundle()
{
    return api_.get("wallet/membership", &MembershipBundle::fromJson, {.fresh = true});
}

Task<ApiResponse<>> MembershipService::purchase(const MembershipPlan& plan, const QString& requestId,
                                                const QString& payPassword, const QString& acceptedAgreement)
{
    OrderedJson body;
    body.add("plan_id", plan.id);
    // Revision, price and duration go back as the plan holds them, so the request states the offer
    // that the caller chose. An empty revision leaves its key out.
    if (!plan.offerRevision.isEmpty())
        body.add("offer_revision", plan.offerRevision);
    body.addDecimal("price", plan.price)
        .add("duration_days", plan.durationDays)
        .add("request_id", requestId)
        .add("pay_password", payPassword)
        .add("accepted_agreement", acceptedAgreement);
    return api_.post("wallet/v2/membership/purchase", body);
}

QString membershipServerMessage(const QString& message)
{
    // The texts say the same in simplified Chinese, traditional Chinese and English.
    return localizeServerMessage(message, {"未确认支付，请先核对钱包明细", "未確認支付，請先核對錢包明細",
                                           "Check your wallet history before retrying."});
}

} // namespace jorvex
