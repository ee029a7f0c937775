/*
 * Turns the JSON of a membership reply into plain value structs. The bundle's reader is the way
 * in: it passes the membership object and the elements of the plan list to their own readers,
 * which share one helper for features. No reader leaves state behind for another, so they also
 * work alone.
 */
#include "core/services/membership/Membership.h"

#include <QRegularExpression>

namespace jorvex {
namespace {

QStringList readFeatures(const Json& json)
{
    return json["features"].list([](const Json& feature) { return feature.text(); });
}

// Asks for the keys in the order of this list, not in the reply's, and drops a key that is not in
// it. A reply with owned_groups 5 and pinned_chats -1 gives pinned_chats first, then owned_groups.
QList<std::pair<QString, qint64>> readSharedLimits(const Json& json)
{
    QList<std::pair<QString, qint64>> limits;
    for (const QString key : {"pinned_chats", "owned_groups", "owned_channels"}) {
        const auto limit = json[key].tryInteger().value_or(0);
        // Zero, which also stands in for a value that is no integer, leaves the quota out. An
        // owned_groups of -1 is dropped too, as unlimited counts for pinned_chats alone.
        if (limit > 0 || (limit == MembershipBundle::unlimited && key == "pinned_chats"))
            limits.emplace_back(key, limit);
    }
    return limits;
}

} // namespace

MembershipInfo MembershipInfo::fromJson(const Json& json)
{
    json.object();
    // The results are dropped; the reads make a wrong type under these keys fail the parse.
    for (const auto* unused : {"status", "badge_label", "premium_type"})
        json[unused].optString();
    // An expiry text that does not parse becomes an invalid QDateTime instead of an error.
    return {
        .active = json["active"].boolean(),
        .planId = json["plan_id"].optInteger(),
        .planName = json["plan_name"].string(),
        .expireAt = Json(json["expire_at"].string()).tryTime().value_or(QDateTime()),
        .features = readFeatures(json),
    };
}

MembershipPlan MembershipPlan::fromJson(const Json& json)
{
    json.object();
    json["original_price"].optNumber();
    json["badge_color"].optString();
    return {
        .id = json["id"].integer(),
        .slug = json["slug"].string(),
        .name = json["name"].string(),
        .durationDays = json["duration_days"].integer(),
        .groupMaxMembers = json["group_max_members"].integer(),
        .groupCreationLimit = json["group_creation_limit"].integer(),
        .price = json["price"].number(),
        .badgeLabel = json["badge_label"].string(),
        .description = json["description"].string(),
        .features = readFeatures(json),
        .tier = json["tier"].string(),
        .offerRevision = json["offer_revision"].string(),
    };
}

bool MembershipPlan::isSuper() const
{
    static const QRegularExpression superName("超级|超級|svip|super",
                                              QRegularExpression::CaseInsensitiveOption);
    // A tier that is present decides alone and by exact case, so "Super" is not super. An empty
    // one falls back to a search: slug "svip-year" matches. The spaces stop two fields from
    // forming a match across their border.
    return tier.isEmpty() ? QString(slug + ' ' + name + ' ' + badgeLabel).contains(superName)
                          : tier == "super";
}

MembershipBundle MembershipBundle::fromJson(const Json& json)
{
    json.object();
    const auto membership = json["membership"];
    // A null membership stays nullopt, distinct from a membership that is inactive.
    return {
        .membership =
            membership.isNull() ? std::nullopt : std::optional(MembershipInfo::fromJson(membership)),
        .plans = json["plans"].list(&MembershipPlan::fromJson),
        .agreementUrl = json["agreement_url"].string(),
        .canPurchase = json["can_purchase"].isTrue(),
        .purchaseTip = json["purchase_tip"].string().trimmed(),
        .pinSetupEnabled = json["pin_setup_enabled"].tryBoolean().value_or(true),
        .sharedLimits = readSharedLimits(json["shared_limits"]),
    };
}

} // namespace jorvex
