#pragma once

#include "core/services/membership/Membership.h"

namespace jorvex {

/// The palette entry of a plan: VIP 1, 2, 3 and 5 always take 0 to 3, any other the plan's place modulo 4.
int membershipColorIndex(const MembershipPlan& plan, int position);
/// The plan's name, with its tier before it when another plan has the same name in the other tier.
QString membershipPlanTitle(const MembershipPlan& plan, const QList<MembershipPlan>& plans);
/// The plan's benefits: its limits, unless a feature line or the shared limits say them already, then its
/// features.
QStringList membershipBenefits(const MembershipPlan& plan, const MembershipBundle& bundle);
/// The quotas of every tier as label and amount, in a fixed order; -1 reads "Unlimited".
QList<std::pair<QString, QString>> sharedLimitLines(const MembershipBundle& bundle);
/// Whether the agreement is an https address with a host, the only kind the checkout accepts.
bool isAcceptableAgreement(const QString& address);
QString yuanText(double amount);

} // namespace jorvex
