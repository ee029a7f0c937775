#pragma once

#include "core/i18n/AppLanguage.h"
#include "core/services/api/Chat.h"

#include <QStringList>

// What a group's member list offers whom: the rules of its rows, its action sheet and its picking modes.
namespace jorvex {

/// The member list as a picker: of members to promote or demote, or of members to remove.
enum class GroupMemberAction { none, admin, remove };

/// "admin", "remove", anything else none.
GroupMemberAction groupMemberActionOf(const QString& name);

/// The keys of the action sheet on a member, in their order: "profile", "transfer", "setAdmin" or
/// "removeAdmin", "mute" or "unmute", "remove". Empty when the viewer may do nothing.
QStringList memberActionKeys(ChatRole viewer, ChatRole member, bool memberMuted, bool profilesOpen);

/// Whether a picking mode lists the member: only those below the viewer, and only for a viewer who may act.
bool listedForAction(GroupMemberAction action, ChatRole viewer, ChatRole member);

/// How long a mute of so many minutes lasts, as the muted notice says it; 0 is for good.
QString muteDurationWords(int minutes, AppLanguage language);

} // namespace jorvex
