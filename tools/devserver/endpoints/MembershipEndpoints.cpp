#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Memberships.h"

namespace jorvex::devserver {
namespace {

QJsonObject planJson(const MembershipOffer& offer)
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
            {"offer_revision", "1"}};
}

Response bundle(Request& request)
{
    const auto held = request.backend.state<Memberships>().byUser.value(request.userId());
    QJsonValue membership;
    QJsonArray plans;
    for (const auto& offer : membershipOffers) {
        plans.append(planJson(offer));
        if (offer.id == held.planId) {
            membership = QJsonObject{{"active", held.expiresAt > now()},
                                     {"plan_id", offer.id},
                                     {"plan_name", offer.name},
                                     {"premium_type", offer.tier},
                                     {"expire_at", wireTime(held.expiresAt)}};
        }
    }
    return QJsonObject{{"membership", membership},
                       {"plans", plans},
                       {"can_purchase", false},
                       {"purchase_tip", "This server sells no memberships."}};
}

} // namespace

void grantMembership(Backend& backend, User& user, const MembershipOffer& offer)
{
    auto& held = backend.state<Memberships>().byUser[user.uuid];
    const bool isRunning = held.expiresAt.isValid() && held.expiresAt > now();
    held = {offer.id, (isRunning ? held.expiresAt : now()).addDays(offer.durationDays)};
    user.premiumType = offer.tier;
    backend.push(user.uuid, "profile_updated");
    backend.pushToEveryone("user_profile", user.summary(), user.uuid);
}

void addMembershipEndpoints(Routes& routes)
{
    routes.get("/wallet/membership", bundle);
    routes.demo([](Backend& backend) {
        grantMembership(backend, backend.accounts().named("carol"), membershipOffers[0]);
    });
}

} // namespace jorvex::devserver
