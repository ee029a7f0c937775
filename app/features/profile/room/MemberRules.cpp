/*
 * Pure functions that decide, from the two roles alone and a few flags, what a viewer may do to a
 * member. They compare roles by order, so the role enum must keep rising from plain member through
 * admin to owner.
 */
#include "features/profile/room/MemberRules.h"

namespace jorvex {

GroupMemberAction groupMemberActionOf(const QString& name)
{
    if (name == "admin")
        return GroupMemberAction::admin;
    return name == "remove" ? GroupMemberAction::remove : GroupMemberAction::none;
}

QStringList memberActionKeys(ChatRole viewer, ChatRole member, bool memberMuted, bool profilesOpen)
{
    // The order of appending is the order on the sheet. An owner looking at an unmuted admin, with
    // profiles open, gets profile, transfer, removeAdmin, mute, remove; an admin looking at
    // another admin gets profile alone.
    QStringList keys;
    if (profilesOpen)
        keys.append("profile");
    const bool owner = viewer == ChatRole::owner && member != ChatRole::owner;
    if (owner)
        keys.append({"transfer", member == ChatRole::admin ? "removeAdmin" : "setAdmin"});
    // An admin acts on plain members only; nobody acts on the owner.
    const bool manages = viewer >= ChatRole::admin && member != ChatRole::owner &&
                         !(viewer == ChatRole::admin && member == ChatRole::admin);
    if (manages)
        keys.append({memberMuted ? "unmute" : "mute", "remove"});
    return keys;
}

bool listedForAction(GroupMemberAction action, ChatRole viewer, ChatRole member)
{
    switch (action) {
    case GroupMemberAction::none:
        return true;
    case GroupMemberAction::admin:
        // Admins are listed too, since the owner may demote them; the strict comparison leaves out
        // the owner.
        return viewer == ChatRole::owner && member < viewer;
    case GroupMemberAction::remove:
        return viewer >= ChatRole::admin && member < viewer;
    }
    return false;
}

QString muteDurationWords(int minutes, AppLanguage language)
{
    constexpr int hour = 60, day = 24 * hour;
    // Must come before the other tests, or 0 would read as "0 min".
    if (minutes <= 0)
        return pickText("永久", "永久", "permanently", language);
    if (minutes < hour)
        return QString::number(minutes) + pickText("分钟", "分鐘", " min", language);
    // Whole-number division drops the rest: 90 minutes read as 1 hour, 1500 as 1 day.
    if (minutes < day)
        return QString::number(minutes / hour) + pickText("小时", "小時", " hr", language);
    return QString::number(minutes / day) + pickText("天", "天", " day(s)", language);
}

} // namespace jorvex
