#include "features/chat/conversation/access/JoinBarState.h"

#include "core/i18n/AppLanguage.h"
#include "core/router/AppSnackBar.h"
#include "core/utils/Text.h"

namespace jorvex {

JoinBarState::JoinBarState(const ConversationContext& context, ChatListNotifier& inbox)
    : context_(context), inbox_(inbox)
{
    connect(&context, &ConversationContext::accessChanged, this, &JoinBarState::changed);
}

void JoinBarState::join()
{
    joining_.run([this] { return joinChat(); });
}

Task<> JoinBarState::joinChat()
{
    const bool isChannel = context_.isChannel();
    const auto result = co_await inbox_.joining().join(context_.chatId());
    if (!result.success) {
        AppSnackBar::plain(
            firstNonBlank({result.error, isChannel ? pickText("订阅失败", "訂閱失敗", "Join channel failed")
                                                   : pickText("加入失败", "加入失敗", "Join group failed")}));
        co_return;
    }

    invalidateChatDetail(context_.chatId());
    if (result.requiresApproval) {
        AppSnackBar::plain(result.message);
        co_return;
    }
    AppSnackBar::plain(isChannel ? pickText("已订阅频道", "已訂閱頻道", "Channel joined")
                                 : pickText("已加入群组", "已加入群組", "Group joined"));
    // An outsider may not have been shown the history.
    context_.messages().history().loadMessages();
}

} // namespace jorvex
