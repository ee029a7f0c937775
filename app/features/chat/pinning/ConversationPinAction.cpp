/*
 * Runs a pin request to its end and tells the user why it failed. Success ends quietly, a reached
 * pin limit opens a dialog that may lead to the membership page, and other standard exceptions
 * show their own message in a snack bar.
 */
#include "features/chat/pinning/ConversationPinAction.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "core/services/session/SystemSettingsService.h"
#include "domain/chat/list/ChatActionError.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

constexpr auto membershipKey = "membership";

Prompt pinLimitPrompt(bool offersMembership)
{
    Prompt prompt{pickText("已达会话置顶上限", "已達會話置頂上限", "Chat pin limit reached"),
                  pickText("原有置顶不受影响。请先取消一个置顶，再试一次。",
                           "原有置頂不受影響。請先取消一個置頂，再試一次。",
                           "Your existing pins are unchanged. Unpin a chat and try again."),
                  {{"ok", localized("ok")}}};
    if (offersMembership) {
        prompt.message = pickText(
            "原有置顶不受影响。可先取消一个置顶，或开通会员享受不限量置顶。",
            "原有置頂不受影響。可先取消一個置頂，或開通會員享受不限量置頂。",
            "Your existing pins are unchanged. Unpin a chat or get a membership for unlimited pins.");
        prompt.actions.append({membershipKey, pickText("去开会员", "去開會員", "View membership")});
    }
    return prompt;
}

} // namespace

Task<> runConversationPinAction(const QObject*, Task<> action)
{
    try {
        co_await action;
        // Success must leave here, because the code after the handlers is meant for the pin limit.
        co_return;
    } catch (const ConversationPinLimitException&) {
        // Explained below, since a handler cannot wait for the dialog.
    } catch (const std::exception& error) {
        AppSnackBar::warning(QString::fromUtf8(error.what()));
        co_return;
    }

    // Until the settings have loaded, the prompt offers no membership; isLoaded() is tested before
    // value() is read.
    const auto& settings = systemSettingsProvider();
    // The answer is the key of the chosen action, so "ok" just closes the dialog.
    if (co_await showPrompt(pinLimitPrompt(settings.isLoaded() && settings.value().showMembership)) ==
        membershipKey)
        appRouterProvider().push("/membership");
}

} // namespace jorvex
