#pragma once

#include "core/utils/Json.h"

// Every fromJson throws JsonError for a value of the wrong type.
namespace jorvex {

/// The user's present membership.
struct MembershipInfo {
    bool active = false;
    std::optional<qint64> planId;
    QString planName;
    /// Invalid when it is not known.
    QDateTime expireAt;
    QStringList features;

    static MembershipInfo fromJson(const Json& json);
};

/// One offer.
struct MembershipPlan {
    qint64 id = 0;
    QString slug;
    QString name;
    qint64 durationDays = 0;
    qint64 groupMaxMembers = 0;
    qint64 groupCreationLimit = 0;
    double price = 0;
    QString badgeLabel;
    QString description;
    QStringList features;
    QString tier;
    QString offerRevision;

    static MembershipPlan fromJson(const Json& json);
    /// Whether the plan belongs to the higher tier.
    bool isSuper() const;
};

/// The user's membership with everything that is on offer.
struct MembershipBundle {
    static constexpr qint64 unlimited = -1;

    std::optional<MembershipInfo> membership;
    QList<MembershipPlan> plans;
    QString agreementUrl;
    bool canPurchase = false;
    QString purchaseTip;
    bool pinSetupEnabled = true;
    /// The quotas that are the same for every tier, by the server's key, in the order in which they are
    /// shown.
    QList<std::pair<QString, qint64>> sharedLimits;

    static MembershipBundle fromJson(const Json& json);
};

} // namespace jorvex
