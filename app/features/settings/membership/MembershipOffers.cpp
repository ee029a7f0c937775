/*
 * Turns membership plans and bundles into the texts and palette entries of an offer, and judges
 * whether an agreement address is acceptable. The functions keep nothing between calls but
 * constant patterns and tables. Their own wording is picked in the language of the moment, so a
 * caller that stores a result must ask again after the language changes.
 */
#include "features/settings/membership/MembershipOffers.h"

#include "core/i18n/AppLanguage.h"

#include <QRegularExpression>
#include <QUrl>

namespace jorvex {
namespace {

/// Whether one of the lines names `number` in the pattern's one group.
bool saysNumber(const QStringList& lines, const QRegularExpression& pattern, qint64 number)
{
    // The digits are compared as text, so a line that says "0500" does not count as naming 500.
    return std::ranges::any_of(lines, [&](const QString& line) {
        const auto match = pattern.match(line.trimmed());
        return match.hasMatch() && match.captured(1) == QString::number(number);
    });
}

} // namespace

int membershipColorIndex(const MembershipPlan& plan, int position)
{
    static const QRegularExpression vip("^VIP\\s*(\\d+)$", QRegularExpression::CaseInsensitiveOption);
    static const QHash<QString, int> fixed{{"1", 0}, {"2", 1}, {"3", 2}, {"5", 3}};
    const auto match = vip.match(plan.name.trimmed());
    // "VIP 5" gives 3 at whatever position, while "VIP 4" is not in the table and at position 5
    // gives 5 % 4 = 1.
    return match.hasMatch() && fixed.contains(match.captured(1)) ? fixed[match.captured(1)] : position % 4;
}

QString membershipPlanTitle(const MembershipPlan& plan, const QList<MembershipPlan>& plans)
{
    // The test holds from either side, so both plans of such a pair get their tier; two plans of
    // one name in the same tier do not set it off.
    const bool twin = std::ranges::any_of(plans, [&](const MembershipPlan& other) {
        return other.id != plan.id && other.name == plan.name && other.isSuper() != plan.isSuper();
    });
    if (!twin)
        return plan.name;
    return (plan.isSuper() ? pickText("超级会员", "超級會員", "Super")
                           : pickText("普通会员", "普通會員", "Standard")) +
           " · " + plan.name;
}

QStringList membershipBenefits(const MembershipPlan& plan, const MembershipBundle& bundle)
{
    // The patterns read the Chinese wording of a feature line. "可创建 10 个群" yields 10, so a
    // creation limit of 10 adds no line of its own, while a limit of 20 still does.
    static const QRegularExpression creationLimit("^可创建\\s*([0-9]+)\\s*个(?:超级)?群$");
    static const QRegularExpression memberLimit("^建?群人数上限[：:]?\\s*([0-9]+)\\s*人?$");
    QStringList lines;
    if (plan.groupMaxMembers > 0 && !saysNumber(plan.features, memberLimit, plan.groupMaxMembers)) {
        const auto number = QString::number(plan.groupMaxMembers);
        lines.append(
            pickText("群人数上限：" + number, "群人數上限：" + number, "Members per group: " + number));
    }
    // Once the bundle has a shared owned_groups quota, the plan's own creation limit is left out,
    // whatever its number.
    const bool sharedGroups = std::ranges::any_of(
        bundle.sharedLimits, [](const auto& limit) { return limit.first == "owned_groups"; });
    if (plan.groupCreationLimit > 0 && !sharedGroups &&
        !saysNumber(plan.features, creationLimit, plan.groupCreationLimit)) {
        const auto number = QString::number(plan.groupCreationLimit);
        lines.append(pickText("可创建 " + number + " 个群", "可建立 " + number + " 個群組",
                              "Groups owned: " + number));
    }
    return lines + plan.features;
}

QList<std::pair<QString, QString>> sharedLimitLines(const MembershipBundle& bundle)
{
    const std::pair<const char*, QString> labels[] = {
        {"pinned_chats", pickText("置顶会话", "置頂會話", "Pinned chats")},
        {"owned_groups", pickText("创建群聊", "建立群組", "Groups owned")},
        {"owned_channels", pickText("创建频道", "建立頻道", "Channels owned")},
    };
    QList<std::pair<QString, QString>> lines;
    for (const auto& [key, label] : labels) {
        // The order comes from the labels, not from the bundle, and a quota that the bundle does
        // not carry is skipped.
        const auto found =
            std::ranges::find(bundle.sharedLimits, QString(key), &std::pair<QString, qint64>::first);
        if (found == bundle.sharedLimits.end())
            continue;
        lines.append({label, found->second == -1 ? pickText("不限", "不限", "Unlimited")
                                                 : QString::number(found->second)});
    }
    return lines;
}

bool isAcceptableAgreement(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && url.scheme() == "https" && !url.host().isEmpty();
}

QString yuanText(double amount)
{
    return "¥" + QString::number(amount, 'f', 2);
}

} // namespace jorvex
