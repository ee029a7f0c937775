/*
 * Backs the info sheet with a conversation context that is built on first use from the page's
 * arguments. The property getters and the actions all reach it through chat(), while pin, mute and
 * the remark are carried out by the chat list and contact list providers. The context's
 * detailsChanged is passed on as the page's own changed, which makes the bound properties read
 * again.
 */
#include "features/chat/conversation/header/ConversationInfoPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/utils/PublicIdentity.h"
#include "features/chat/pinning/ConversationPinAction.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

constexpr int remarkLimit = 50;

/// Belongs to the inbox, whose row takes the new name even if the sheet has been closed meanwhile.
Task<bool> saveRemark(ChatListNotifier* inbox, ContactItem contact, QString remark)
{
    if (!co_await contactListProvider().updateRemark(contact.stableKey(), remark))
        co_return false;
    // The inbox is renamed only after the update has succeeded. An empty remark falls back to the
    // contact's public name, so clearing it does not leave a nameless row.
    const auto name = remark.isEmpty() ? publicDisplayName(contact.nickname, contact.name) : remark;
    inbox->updatePrivateChatDisplayName(name, contact.stableKey());
    co_return true;
}

} // namespace

void ConversationInfoPageState::togglePin()
{
    runConversationPinAction(this, chatListProvider().actions().togglePin(chat().chatId()));
}

void ConversationInfoPageState::toggleMute()
{
    chatListProvider().actions().toggleMute(chat().chatId());
}

void ConversationInfoPageState::editRemark()
{
    if (isContact())
        editConversationRemark(*chat().contact());
}

void ConversationInfoPageState::report()
{
    push(router().pageFor(makeAddress({"report", "user", peerId()}, {{"name", name()}})));
}

ConversationContext& ConversationInfoPageState::chat()
{
    if (!chat_) {
        // Connecting in the same branch that builds the context keeps it to one connection,
        // however often the getters run.
        chat_.emplace(ConversationTarget{
            .chatId = argument("chatId"), .name = argument("name"), .avatar = argument("avatar")});
        connect(&*chat_, &ConversationContext::detailsChanged, this, &PageState::changed);
    }
    return *chat_;
}

// The contact is taken by value because the coroutine stays suspended while the editor is open,
// and a reference into the context might not last that long.
Task<> ConversationInfoPageState::editConversationRemark(ContactItem contact)
{
    const auto remark = co_await showConversationTextEditor({
        .title = pickText("修改备注", "修改備註", "Edit remark"),
        .hint = pickText("留空使用对方昵称", "留空使用對方暱稱", "Leave blank to use their nickname"),
        .initialValue = contact.remark,
        .confirmLabel = localized("save"),
        .maxLength = remarkLimit,
    });
    // No value means nothing to save and no warning. Empty text is still a value, so it goes
    // through and clears the remark.
    if (remark && !co_await saveRemark(&chatListProvider(), contact, *remark))
        AppSnackBar::warning(pickText("备注保存失败", "備註儲存失敗", "Could not save remark"));
}

} // namespace jorvex
