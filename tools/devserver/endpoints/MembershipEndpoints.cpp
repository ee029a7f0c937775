/*
 * Sells timed memberships against the wallet. The bundle endpoint shows the plans, their prices
 * and the terms; a purchase has to send back that price and those terms, and then books the cost
 * and calls grantMembership, which also serves the demo data. A user has at most one membership,
 * stored by user id and still reported after it lapses.
 */
#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Memberships.h"
#include "tools/devserver/model/Wallets.h"

namespace jorvex::devserver {
namespace {

// Purchases must send this exact text back as accepted_agreement, so a change here refuses clients
// that still hold the earlier bundle.
const QString agreementUrl = "https://jorvex.example/membership-terms";

/// What every tier gives beyond its limits, in the language that the client asks for, as a service would
/// write its own texts.
QJsonArray offerFeatures(const Request& request)
{
    return {request.pick("会员徽章", "會員徽章", "Membership badge"),
            request.pick("会员专属表情", "會員專屬表情", "Members-only stickers")};
}

QJsonObject planJson(const MembershipOffer& offer, const QJsonArray& features)
{
    return {{"id", offer.id},
            {"slug", offer.tier},
            {"tier", offer.tier},
            {"name", offer.name},
            {"badge_label", offer.name},
            {"duration_days", offer.durationDays},
            {"price", offer.price},
            {"group_max_members", offer.groupMaxMembers},
            {"group_creation_limit", offer.groupCreationLimit},
            {"features", features},
            {"offer_revision", "1"}};
}

Response bundle(Request& request)
{
    const auto held = request.backend.state<Memberships>().byUser.value(request.userId());
    QJsonValue membership;
    QJsonArray plans;
    const auto features = offerFeatures(request);
    for (const auto& offer : membershipOffers) {
        plans.append(planJson(offer, features));
        // A lapsed membership is still reported, with active false; membership stays null when no
        // offer has the held plan's id.
        if (offer.id == held.planId) {
            membership = QJsonObject{{"active", held.expiresAt > now()},
                                     {"plan_id", offer.id},
                                     {"plan_name", offer.name},
                                     {"premium_type", offer.tier},
                                     {"features", features},
                                     {"expire_at", wireTime(held.expiresAt)}};
        }
    }
    return QJsonObject{{"membership", membership},
                       {"plans", plans},
                       {"agreement_url", agreementUrl},
                       {"can_purchase", true},
                       {"pin_setup_enabled", request.backend.state<Wallets>().switches.pinSetupEnabled},
                       {"shared_limits", QJsonObject{{"pinned_chats", -1}}}};
}

/// Pays for a plan from the wallet, once per request id, at the price the client was shown.
Response purchase(Request& request)
{
    const auto planId = request.integer("plan_id");
    const auto offer = std::ranges::find(membershipOffers, planId, &MembershipOffer::id);
    require(offer != std::end(membershipOffers), {404, "套餐不存在"});
    require(request.text("accepted_agreement") == agreementUrl, {400, "请先同意会员服务协议"});
    const auto price = request.json()["price"];
    // Both prices are rounded to whole cents, since 0.29 * 100 comes out just under 29 as a
    // double. A missing price or one sent as text is refused too.
    require(price.isDouble() && qRound64(price.toDouble() * 100) == qRound64(offer->price * 100),
            {409, "套餐价格已变更，请刷新后重试"});
    const auto held = request.backend.state<Memberships>().byUser.value(request.userId());
    // A running membership can be renewed with its own plan; a lapsed one blocks nothing.
    require(!(held.expiresAt > now()) || held.planId == offer->id, {409, "已开通其他套餐，到期后可切换"});
    return onceByRequestId(request, [&]() -> QJsonObject {
        auto& wallet = payer(request);
        const auto cents = qRound64(offer->price * 100);
        // Comes before the booking, so a refusal leaves wallet and membership as they were.
        require(wallet.balance >= cents, {422, "余额不足"});
        request.backend.state<Wallets>().book(request.userId(), "membership", -cents, offer->name);
        grantMembership(request.backend, request.user(), *offer);
        request.backend.push(request.userId(), "wallet_balance_changed");
        // This now hides the function of the same name for the rest of the block. The entry is
        // read again because held was copied before the grant.
        const auto& now = request.backend.state<Memberships>().byUser.value(request.userId());
        return QJsonObject{{"plan_id", offer->id}, {"expire_at", wireTime(now.expiresAt)}};
    });
}

} // namespace

void grantMembership(Backend& backend, User& user, const MembershipOffer& offer)
{
    auto& held = backend.state<Memberships>().byUser[user.uuid];
    // Taken before held is overwritten. Renewal adds to the time left: with 10 days to go, a
    // 30-day offer ends 40 days from now, and after a lapse 30 days from now.
    const bool isRunning = held.expiresAt.isValid() && held.expiresAt > now();
    held = {offer.id, (isRunning ? held.expiresAt : now()).addDays(offer.durationDays)};
    // Set before the pushes, so that summary is taken with the new tier.
    user.premiumType = offer.tier;
    backend.push(user.uuid, "profile_updated");
    backend.pushToEveryone("user_profile", user.summary(), user.uuid);
}

void addMembershipEndpoints(Routes& routes)
{
    routes.get("/wallet/membership", bundle);
    routes.post("/wallet/v2/membership/purchase", purchase);
    routes.demo([](Backend& backend) {
        grantMembership(backend, backend.accounts().named("carol"), membershipOffers[0]);
    });
}

} // namespace jorvex::devserver
