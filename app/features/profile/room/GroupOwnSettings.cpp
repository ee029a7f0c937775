/*
 * Carries out what a member changes for themselves in one group. The visibility of nicknames is a
 * shared object whose changes are passed on as changed(), while the background is chosen on a
 * settings page of its own. Editing the nickname and clearing the history are coroutines that
 * first ask and then act, and do nothing when the dialog is dismissed.
 */
#include "features/profile/room/GroupOwnSettings.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/services/api/ChatMemberService.h"
#include "core/state/Container.h"
#include "domain/chat/list/ChatEntries.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {

GroupOwnSettings::GroupOwnSettings(QString groupId, QObject* parent)
    : QObject(parent),
      groupId_(std::move(groupId)),
      nicknames_(groupNicknameVisibility(groupId_)),
      clearing_(new HistoryClearing(this))
{
    connect(nicknames_.get(), &GroupNicknameVisibility::changed, this, &GroupOwnSettings::changed);
}

void GroupOwnSettings::toggleMemberNames()
{
    // On failure changed() is emitted although the value stayed, so that a switch which has
    // already moved reads the property again and goes back. On success the signal comes through
    // the connection made in the constructor.
    if (!nicknames_->change(!showsMemberNames())) {
        AppSnackBar::plain(pickText("设置保存失败", "設定儲存失敗", "Could not save setting"));
        emit changed();
    }
}

void GroupOwnSettings::chooseBackground()
{
    // Without a signed-in account the call does nothing.
    if (!appContainer().accountId().isEmpty())
        appRouterProvider().push(makeAddress({"settings", "chat-settings"}, {{"chat_id", groupId_}}));
}

Task<> GroupOwnSettings::editNickname(QString current)
{
    // A local copy, so that the steps after the waits don't read this object.
    const auto id = groupId_;
    const auto answer = co_await showConversationTextEditor(
        {.title = localized("my_group_nickname"),
         .hint = pickText("留空使用个人昵称", "留空使用個人暱稱", "Leave blank for profile name"),
         .initialValue = current,
         .confirmLabel = localized("save"),
         .maxLength = 30});
    // An empty answer is valid: it gives up the group nickname for the profile name. So only a
    // dismissed editor or an unchanged text stops here.
    if (!answer || *answer == current)
        co_return;
    const auto response = co_await chatMemberServiceProvider().setMyGroupNickname(id, *answer);
    if (response.code == clientFailureCode) {
        AppSnackBar::plain(pickText("群昵称保存失败", "群暱稱儲存失敗", "Could not save nickname"));
    } else if (!response.isSuccess()) {
        AppSnackBar::plain(localizeServerMessage(response.message));
    } else {
        // The detail holds the viewer's own group nickname and the member entry the names in the
        // list, so both have to be read again.
        invalidateChatDetail(id);
        invalidateChatMembers(id);
    }
}

Task<> GroupOwnSettings::clearHistory()
{
    const auto id = groupId_;
    if (!co_await confirm(
            {.title = pickText("清除聊天记录？", "清除聊天記錄？", "Clear chat history?"),
             .message = pickText("将清除你在所有设备上的本群聊天记录，无法恢复。不影响其他成员。",
                                 "將清除你在所有裝置上的本群聊天記錄，無法復原。不影響其他成員。",
                                 "This permanently clears your history on all your devices. "
                                 "Other members keep theirs."),
             .confirmLabel = localized("clear"),
             .destructive = true}))
        co_return;
    // One set of texts serves twice: in the current language as the plain failure notice, and in
    // all three as the fallback for a refusal.
    const FallbackTexts failed{"清除失败，请重试", "清除失敗，請重試", "Could not clear chat history"};
    co_await clearing_->clear(
        id, false,
        {.cleared = pickText("聊天记录已清除", "聊天記錄已清除", "Chat history cleared"),
         .failed = pickText(failed.zhCN, failed.zhTW, failed.en),
         .refused = failed});
}

} // namespace jorvex
