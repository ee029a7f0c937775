/*
 * Offers the owner of a group one action: ask, have the server buzz the group, and report the
 * outcome in a short bar. The right to do so is read from the conversation context on each call,
 * not stored here. One guarded task spans the question and the request, so a second send() while
 * the dialog is open starts nothing.
 */
#include "features/chat/composer/tools/GroupBuzz.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "core/services/api/MessageService.h"
#include "features/chat/context/ConversationContext.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {

GroupBuzz::GroupBuzz(ConversationContext& context, MessageService& messages)
    : context_(context), messages_(messages)
{
    // myRole() is none until the record has loaded, so QML has to be told to look again.
    connect(&context, &ConversationContext::detailsChanged, this, &GroupBuzz::allowedChanged);
}

bool GroupBuzz::isAllowed() const
{
    return context_.isGroup() && context_.myRole() == ChatRole::owner;
}

void GroupBuzz::send()
{
    sending_.run([this] { return confirmAndSend(); });
}

Task<> GroupBuzz::confirmAndSend()
{
    const Confirmation question{
        pickText("群震动", "群震動", "Buzz group"),
        pickText("提醒全体群成员查看消息？每分钟可发送一次，免打扰设置仍然有效。",
                 "提醒全體群成員查看訊息？每分鐘可傳送一次，勿擾設定仍然有效。",
                 "Notify the whole group? Once per minute. Mute settings still apply."),
        localized("send_buzz")};
    // The role can change while the question is open, so it is read again after the answer.
    if (!co_await confirm(question) || !isAllowed())
        co_return;
    const auto response = co_await messages_.sendGroupBuzz(context_.chatId());
    context_.showShortBar(response.isSuccess()
                              ? pickText("群震动已发送", "群震動已傳送", "Group buzz sent")
                              : localizeServerMessage(response.message, {"群震动发送失败", "群震動傳送失敗",
                                                                         "Could not send group buzz"}));
}

} // namespace jorvex
