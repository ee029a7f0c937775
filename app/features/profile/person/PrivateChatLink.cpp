/*
 * Finds the private chat with one person and toggles its mute state. find tries the inbox rows
 * through adoptListed and asks the server about the opener's chat id when that fails. Either way
 * sets chatId_, which toggleMute needs together with a mute state taken from a row. A successful
 * toggle is written back to the inbox row, so that the two agree.
 */
#include "features/profile/person/PrivateChatLink.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/services/api/ChatService.h"
#include "domain/chat/list/ChatListNotifier.h"

namespace jorvex {

PrivateChatLink::PrivateChatLink(Matcher isPeer, QObject* parent)
    : QObject(parent), isPeer_(std::move(isPeer))
{
}

bool PrivateChatLink::adoptListed()
{
    for (const auto& chat : chatListProvider().allChats()) {
        // A private chat flagged isSelf is passed over even if the matcher would accept its peer.
        if (chat->type != ChatType::privateChat || chat->isSelf)
            continue;
        if (isPeer_(chat->peerUserId) || isPeer_(chat->peerUuid)) {
            chatId_ = chat->id;
            muted_ = chat->isMuted;
            muteKnown_ = true;
            emit changed();
            return true;
        }
    }
    return false;
}

Task<> PrivateChatLink::find(QString openerChatId)
{
    if (adoptListed() || openerChatId.isEmpty())
        co_return;
    const auto response = co_await chatServiceProvider().getChat(openerChatId);
    // The inbox has no row for it, so its muted state stays unknown and the switch hidden.
    if (response.isSuccess() && response.data && response.data->type == ChatType::privateChat &&
        isPeer_(response.data->targetUserId)) {
        // The server's uuid wins; the opener's id stands in when the answer has none.
        chatId_ = response.data->uuid.isEmpty() ? openerChatId : response.data->uuid;
        emit changed();
    }
}

Task<> PrivateChatLink::toggleMute()
{
    if (!exists() || !muteKnown_ || busy_)
        co_return;
    busy_ = true;
    emit changed();
    // chatId_ may be replaced while the request runs, so the copy makes sure that the row updated
    // afterwards is the chat that was asked about.
    const auto chatId = chatId_;
    const auto response = co_await chatServiceProvider().toggleMuteChat(chatId);
    busy_ = false;
    if (response.isSuccess()) {
        // When the answer carries no state, the old one is flipped: false becomes true.
        muted_ = response.data.value_or(!muted_);
        const bool muted = muted_;
        chatListProvider().rows().update(chatId, [muted](ChatItem& chat) { chat.isMuted = muted; });
        AppSnackBar::show(
            {.text = muted ? localized("muted") : pickText("已取消静音", "已取消靜音", "Unmuted"),
             .duration = 1s});
    } else {
        const auto reason =
            localizeServerMessage(response.message, {"设置失败", "設定失敗", "Update failed"});
        AppSnackBar::plain(pickText("设置失败: ", "設定失敗：", "Failed to update: ") + reason);
    }
    emit changed();
}

} // namespace jorvex
