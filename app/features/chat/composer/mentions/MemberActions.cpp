/*
 * Answers a request for actions on a group member. Whoever cannot manage members just mentions the
 * person; an admin or higher gets a menu, which offers muting and removal only for a member of
 * lower role. Each change goes to the server first, and only its success invalidates the cached
 * member data and is reported as done.
 */
#include "features/chat/composer/mentions/MemberActions.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "features/chat/composer/mentions/Mentions.h"
#include "features/chat/context/ConversationContext.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

constexpr int lookupPageSize = 12;

// Shared by the menu and the confirmation, so that both name the action alike.
QString removeLabel()
{
    return pickText("踢出群聊", "移出群聊", "Remove from group");
}

/// Each key but "unmute" is a number of minutes, of which 0 is without end.
QList<MobileAction> muteChoices(bool isMuted)
{
    // The keys are read back with toInt() in changeMute(): "1440" is 24 * 60 minutes, one day.
    QList<MobileAction> choices{{"10", pickText("禁言 10 分钟", "禁言 10 分鐘", "Mute for 10 minutes")},
                                {"60", pickText("禁言 1 小时", "禁言 1 小時", "Mute for 1 hour")},
                                {"1440", pickText("禁言 1 天", "禁言 1 天", "Mute for 1 day")},
                                {"0", pickText("永久禁言", "永久禁言", "Mute indefinitely")}};
    // Must be handled before any toInt(), which would turn "unmute" into 0, a mute without end.
    if (isMuted)
        choices.prepend({"unmute", localized("unmute_member")});
    return choices;
}

} // namespace

MemberActions::MemberActions(ConversationContext& context, Mentions& mentions, ChatMemberService& members)
    : context_(context), mentions_(mentions), members_(members)
{
    connect(context.requests(), &ConversationRequests::memberActionsRequested, this,
            [this](const QString& userId, const QString& name) { openAvatarActions(userId, name); });
}

Task<> MemberActions::openAvatarActions(QString userId, QString name)
{
    // In a private chat, for an ordinary member, or on the user's own avatar there is nothing to
    // choose, so the mention happens without a menu or a lookup.
    if (!context_.isGroup() || context_.myRole() < ChatRole::admin || userId == context_.userId())
        co_return mentions_.mentionUser(userId, name);

    // Nothing comes back for someone of equal or higher role, or for a failed search; the menu
    // then offers the mention alone.
    const auto member = co_await findOutranked(userId);
    QList<MobileAction> actions{{"mention", pickText("@ TA", "@ TA", "Mention"), "alternate_email"}};
    if (member) {
        actions.append({"mute", pickText("禁言设置", "禁言設定", "Mute settings"), "volume_off"});
        actions.append({"remove", removeLabel(), "person_remove", true});
    }

    // "mute" and "remove" are in the menu only if `member` was found, so dereferencing it below is
    // valid. Closing the menu matches no branch.
    const auto choice = co_await socialChoices({.title = mentionName(name), .actions = actions});
    if (choice == "mention")
        mentions_.mentionUser(userId, name);
    else if (choice == "mute")
        co_await changeMute(*member);
    else if (choice == "remove")
        co_await remove(*member);
}

Task<std::optional<ChatMember>> MemberActions::findOutranked(QString userId)
{
    const auto response = co_await members_.searchMembers(context_.chatId(), userId, lookupPageSize);
    for (const auto& member : response.data.value_or(QList<ChatMember>())) {
        // The search may return others as well, so the id must match exactly. The role must be
        // strictly lower: an admin finds no other admin here.
        if (member.userId == userId && member.role < context_.myRole())
            co_return member;
    }
    co_return std::nullopt;
}

Task<> MemberActions::changeMute(ChatMember member)
{
    const auto choice = co_await socialChoices({.actions = muteChoices(member.isMuted)});
    // No choice means that the user closed the menu. "Mute indefinitely" is the text "0", which is
    // not empty and goes on.
    if (choice.isEmpty())
        co_return;
    const auto response =
        co_await (choice == "unmute" ? members_.unmuteMember(context_.chatId(), member.userId)
                                     : members_.muteMember(context_.chatId(), member.userId, choice.toInt()));
    // A failure leaves the cached members as they are, since nothing changed on the server.
    if (!response.isSuccess()) {
        co_return context_.showShortBar(localizeServerMessage(
            response.message, {"操作失败", "操作失敗", "Could not update mute settings"}));
    }
    // Drops the cached members, whose isMuted is now out of date; it also decides whether the next
    // menu offers to unmute.
    invalidateChatMembers(context_.chatId());
    context_.showShortBar(pickText("已更新成员禁言状态", "已更新成員禁言狀態", "Mute settings updated"));
}

Task<> MemberActions::remove(ChatMember member)
{
    if (!co_await confirm({removeLabel(), member.displayName(), localized("remove"), true}))
        co_return;
    const auto response = co_await members_.removeMember(context_.chatId(), member.userId);
    if (!response.isSuccess()) {
        co_return context_.showShortBar(localizeServerMessage(
            response.message, {"移除成员失败", "移除成員失敗", "Could not remove member"}));
    }
    invalidateChatMembers(context_.chatId());
    // Removal changes the group as well as its member list, so its detail is invalidated too;
    // muting leaves that alone.
    invalidateChatDetail(context_.chatId());
    context_.showShortBar(pickText("已移除成员", "已移除成員", "Member removed"));
}

} // namespace jorvex
