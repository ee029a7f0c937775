#pragma once

#include "core/async/Task.h"
#include "core/services/api/Chat.h"
#include "features/profile/room/MemberRules.h"

#include <QObject>

#include <functional>

namespace jorvex {

/// What an owner or admin does to a group's members: the action sheet on one of them, removing, muting for
/// a while or for good, unmuting, making or unmaking an admin, handing the group over. Each asks the server;
/// an accepted change invalidates the shared entries, and the list shows what the server then reports.
class GroupMemberActions : public QObject {
    Q_OBJECT

public:
    /// `openProfile` opens a member's own profile, when the group allows it.
    GroupMemberActions(QString chatId, std::function<void(const ChatMember&)> openProfile, QObject* parent);

    Task<> offer(ChatMember member, ChatRole viewer, bool profilesOpen);
    /// A member picked in a picking mode.
    Task<> manage(ChatMember member, GroupMemberAction action);

    Task<> remove(ChatMember member);
    Task<> chooseMute(ChatMember member);
    Task<> mute(ChatMember member, int minutes);
    Task<> unmute(ChatMember member);
    Task<> setAdmin(ChatMember member, bool admin);
    Task<> transfer(ChatMember member);

signals:
    /// A change was accepted.
    void changed();

private:
    void accepted(const QString& text, bool detailToo);

    QString chatId_;
    std::function<void(const ChatMember&)> openProfile_;
};

} // namespace jorvex
