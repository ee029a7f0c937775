/*
 * Runs the dialogs and server requests behind the changes to one group member. offer() shows the
 * action sheet and manage() handles a member picked in a picking mode; both hand over to the
 * coroutine for the chosen action. Removing and transferring ask for confirmation themselves,
 * while setAdmin() sends its request at once and leaves any question to its caller. A request ends
 * in accepted(), which reports success, invalidates the shared entries and emits changed(), or in
 * refused(), which shows the reason and leaves the entries alone.
 */
#include "features/profile/room/GroupMemberActions.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/services/api/ChatMemberService.h"
#include "domain/chat/list/ChatEntries.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

/// The name between the language's quotation marks.
QString quoted(const QString& name)
{
    return pickText("「", "「", "\"") + name + pickText("」", "」", "\"");
}

FallbackTexts operationFailed()
{
    return {"操作失败", "操作失敗", localized("failed")};
}

/// A refusal in the server's words, else the fallback; a request that never got an answer in `unanswered`.
void refused(const ApiResponse<Json>& response, const FallbackTexts& fallback,
             const QString& unanswered = localized("operation_failed_retry"))
{
    AppSnackBar::error(
        response.code == clientFailureCode ? unanswered : localizeServerMessage(response.message, fallback));
}

} // namespace

GroupMemberActions::GroupMemberActions(QString chatId, std::function<void(const ChatMember&)> openProfile,
                                       QObject* parent)
    : QObject(parent), chatId_(std::move(chatId)), openProfile_(std::move(openProfile))
{
}

// `detailToo` is for changes that also alter the group's detail: a removal lowers its member
// count, a transfer changes the viewer's role. Muting, unmuting and setting an admin touch the
// member entries alone. The signal comes last, so a listener that reads the entries again finds
// them already invalidated.
void GroupMemberActions::accepted(const QString& text, bool detailToo)
{
    AppSnackBar::success(text);
    invalidateChatMembers(chatId_);
    if (detailToo)
        invalidateChatDetail(chatId_);
    emit changed();
}

// The member is taken by value, here and in the other actions, because the coroutine is suspended
// while a sheet or a request is open and the list may be rebuilt meanwhile.
Task<> GroupMemberActions::offer(ChatMember member, ChatRole viewer, bool profilesOpen)
{
    // The two roles, the mute state and whether profiles are open decide the keys. With none there
    // is nothing to choose, so no sheet appears.
    const auto keys = memberActionKeys(viewer, member.role, member.isMuted, profilesOpen);
    if (keys.isEmpty())
        co_return;
    // These keys must match those of memberActionKeys() and the branches below. A key without an
    // entry here would get an empty label, and one without a branch would do nothing when chosen.
    const QHash<QString, QString> labels{
        {"profile", localized("view_profile")},     {"transfer", localized("transfer_ownership")},
        {"removeAdmin", localized("remove_admin")}, {"setAdmin", localized("set_as_admin")},
        {"unmute", localized("unmute_member")},     {"mute", pickText("禁言", "禁言", "Mute")},
        {"remove", localized("remove_from_group")},
    };
    QList<MobileAction> actions;
    for (const auto& key : keys)
        actions.append({.key = key, .label = labels.value(key), .destructive = key == "remove"});
    const auto message = member.role == ChatRole::owner   ? localized("group_owner")
                         : member.role == ChatRole::admin ? localized("admin")
                                                          : QString();
    // An answer that matches no branch below, such as an empty one, ends the offer without a
    // request.
    const auto choice =
        co_await socialChoices({.title = member.displayName(), .message = message, .actions = actions});
    if (choice == "profile")
        openProfile_(member);
    else if (choice == "transfer")
        co_await transfer(member);
    else if (choice == "removeAdmin" || choice == "setAdmin")
        co_await setAdmin(member, choice == "setAdmin");
    else if (choice == "mute")
        co_await chooseMute(member);
    else if (choice == "unmute")
        co_await unmute(member);
    else if (choice == "remove")
        co_await remove(member);
}

// In a picking mode the action is settled before the tap, so a confirmation takes the place of the
// sheet. `none` falls through both tests and does nothing.
Task<> GroupMemberActions::manage(ChatMember member, GroupMemberAction action)
{
    // remove() asks its own question; confirming here as well would ask twice.
    if (action == GroupMemberAction::remove) {
        co_await remove(member);
        co_return;
    }
    if (action != GroupMemberAction::admin)
        co_return;
    // The admin mode is a toggle on the picked member: for an admin `isAdmin` is true and
    // setAdmin() gets false, which demotes; for a plain member it gets true, which promotes.
    const bool isAdmin = member.role == ChatRole::admin;
    const auto label = isAdmin ? pickText("取消管理员", "取消管理員", "Remove admin")
                               : pickText("设为管理员", "設為管理員", "Set as admin");
    if (co_await confirm({.title = label, .message = member.displayName(), .confirmLabel = label}))
        co_await setAdmin(member, !isAdmin);
}

// Asks first and sends nothing unless the answer is yes. Success also invalidates the group's
// detail, which holds the member count.
Task<> GroupMemberActions::remove(ChatMember member)
{
    const auto name = member.displayName();
    if (!co_await confirm({.title = localized("remove_from_group"),
                           .message = pickText("确定要将", "確定要將", "Remove ") + quoted(name) +
                                      pickText("移出群组吗？", "移出群組嗎？", " from this group?"),
                           .confirmLabel = pickText("移出", "移出", "Remove"),
                           .destructive = true}))
        co_return;
    const auto response = co_await chatMemberServiceProvider().removeMember(chatId_, member.userId);
    if (response.isSuccess())
        accepted(pickText("已将", "已將", "Removed ") + quoted(name) +
                     pickText("移出群组", "移出群組", " from the group"),
                 true);
    else
        refused(response, operationFailed());
}

Task<> GroupMemberActions::chooseMute(ChatMember member)
{
    // Zero minutes stands for a mute without an end, and it is the one choice marked destructive.
    const struct {
        int minutes;
        QString label;
    } durations[] = {
        {10, pickText("10分钟", "10分鐘", "10 minutes")},
        {60, pickText("1小时", "1小時", "1 hour")},
        {1440, pickText("1天", "1天", "1 day")},
        {10080, pickText("1周", "1週", "1 week")},
        {0, pickText("永久禁言", "永久禁言", "Mute Permanently")},
    };
    QList<MobileAction> actions;
    // The minutes travel through the sheet as its key: "1 hour" has the key "60", which toInt()
    // below turns back into 60 for mute().
    for (const auto& [minutes, label] : durations)
        actions.append({.key = QString::number(minutes), .label = label, .destructive = minutes == 0});
    const auto choice = co_await socialChoices(
        {.title = pickText("禁言 ", "禁言 ", "Mute ") + member.displayName(), .actions = actions});
    // The test for an empty answer has to come before toInt(), which turns an empty string into 0,
    // and 0 would mute the member for good.
    if (!choice.isEmpty())
        co_await mute(member, choice.toInt());
}

// `minutes` follows the table in chooseMute(), with 0 for a permanent mute, and also words the
// notice. A request without an answer gets a text of its own here in place of refused()'s general
// one.
Task<> GroupMemberActions::mute(ChatMember member, int minutes)
{
    const auto response = co_await chatMemberServiceProvider().muteMember(chatId_, member.userId, minutes);
    if (response.isSuccess())
        accepted(pickText("已禁言 ", "已禁言 ", "Muted ") + member.displayName() +
                     pickText(" ", " ", " for ") + muteDurationWords(minutes, currentLanguage()),
                 false);
    else
        refused(response, {"禁言失败", "禁言失敗", "Failed to mute member"},
                pickText("禁言失败，请重试", "禁言失敗，請重試", "Failed to mute member. Please try again."));
}

Task<> GroupMemberActions::unmute(ChatMember member)
{
    const auto response = co_await chatMemberServiceProvider().unmuteMember(chatId_, member.userId);
    if (response.isSuccess())
        accepted(pickText("已解除 ", "已解除 ", "Unmuted ") + member.displayName() +
                     pickText(" 的禁言", " 的禁言", ""),
                 false);
    else
        refused(response, operationFailed());
}

// `admin` is the role wanted, not the present one: true promotes, false returns the member to a
// plain one. The notice names the new role.
Task<> GroupMemberActions::setAdmin(ChatMember member, bool admin)
{
    const auto response = co_await chatMemberServiceProvider().setMemberRole(chatId_, member.userId, admin);
    if (response.isSuccess())
        accepted(pickText("已设为 ", "已設為 ", "Updated role: ") +
                     (admin ? localized("admin") : pickText("普通成员", "普通成員", "Member")),
                 false);
    else
        refused(response, operationFailed());
}

// Handing the group over costs the viewer the owner's role, which the question spells out before
// anything is sent.
Task<> GroupMemberActions::transfer(ChatMember member)
{
    const auto name = member.displayName();
    if (!co_await confirm(
            {.title = localized("transfer_ownership"),
             .message = pickText("确定要将群主转让给", "確定要將群主轉讓給", "Transfer ownership to ") +
                        quoted(name) +
                        pickText("吗？转让后你将变为普通成员。", "嗎？轉讓後你將變為普通成員。",
                                 "? You will become a regular member."),
             .confirmLabel = pickText("转让", "轉讓", "Transfer")}))
        co_return;
    const auto response = co_await chatMemberServiceProvider().transferOwner(chatId_, member.userId);
    // A refusal leaves here, so the entries and the chat list are refreshed only after a transfer
    // that took place.
    if (!response.isSuccess()) {
        refused(response, {"转让群主失败", "轉讓群主失敗", "Failed to transfer ownership"},
                pickText("转让群主失败，请重试", "轉讓群主失敗，請重試",
                         "Failed to transfer ownership. Please try again."));
        co_return;
    }
    accepted(pickText("群主已转让给", "群主已轉讓給", "Ownership transferred to ") + quoted(name), true);
    // accepted() covers the member entry and the detail; the chat list is loaded separately. The
    // success notice is already up while this waits.
    co_await chatListProvider().loader().loadFromServer();
}

} // namespace jorvex
