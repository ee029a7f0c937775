/*
 * Offers the composer's extra tools and carries out the chosen one. composerTools decides which
 * tools suit the conversation, and choose shows them in a menu and acts on the returned key.
 * Transfers and red packets share a path: check the wallet, open a page, wait for it to close, and
 * add a message if it returned a record. Identity cards are picked and sent without a wallet
 * check.
 */
#include "features/chat/composer/tools/ComposerTools.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "core/services/session/AuthService.h"
#include "core/utils/Log.h"
#include "core/utils/PublicIdentity.h"
#include "domain/wallet/WalletService.h"
#include "features/chat/cards/IdentityCards.h"
#include "features/chat/context/ConversationContext.h"

namespace jorvex {

QList<MobileAction> composerTools(ChatType type, bool isSelf)
{
    // A private chat with someone else gets all seven tools, a group gets the red packet, both
    // cards and favorites, and a chat with oneself gets favorites alone.
    const bool withOne = type == ChatType::privateChat && !isSelf;
    const bool withOthers = withOne || type == ChatType::group;
    // The order of this table is the order of the menu, and its keys must match those compared in
    // choose.
    const std::pair<bool, MobileAction> all[] = {
        {withOne, {"videoCall", localized("video_call"), "videocam"}},
        {withOne, {"voiceCall", localized("voice_call"), "call"}},
        {withOthers, {"redPacket", localized("red_packet"), "card_giftcard"}},
        {withOne, {"transfer", localized("transfer"), "swap_horiz"}},
        {withOthers, {"contactCard", pickText("名片", "名片", "Contact card"), "badge"}},
        {withOthers, {"groupCard", localized("group_card"), "groups"}},
        {true, {"favorites", localized("favorite"), "bookmark_border"}},
    };

    QList<MobileAction> tools;
    for (const auto& [offered, tool] : all) {
        if (offered)
            tools.append(tool);
    }
    return tools;
}

Task<> ComposerTools::choose(QRectF anchor)
{
    const auto tools = toVariants(composerTools(context_.type(), context_.isSelf()));
    const auto menu = popupPage("Jorvex.Composer/DesktopToolsMenu", {{"anchor", anchor}, {"tools", tools}});
    // A result that matches no key below, such as an empty one, does nothing.
    const auto key = (co_await appRouterProvider().show(menu)).toString();
    // Their pages open once the wallet and the peer are known. Meanwhile the focus waits, rather than come
    // back to the composer and be told to a reader as the page covers it.
    auto focus = key == "redPacket" || key == "transfer" ? appRouterProvider().holdFocus() : nullptr;
    if (key == "videoCall" || key == "voiceCall")
        context_.startCall(key == "videoCall");
    else if (key == "redPacket")
        co_await sendRedPacket(std::move(focus));
    else if (key == "transfer")
        co_await transfer(std::move(focus));
    else if (key == "contactCard" || key == "groupCard")
        co_await shareIdentityCard(key == "groupCard");
    else if (key == "favorites")
        context_.openFavorites();
}

// Tells the user itself when payments are not possible, so callers only have to stop on false.
Task<bool> ComposerTools::walletAvailable()
{
    const auto reply = co_await walletServiceProvider().getWalletSettings();
    if (reply.isSuccess() && reply.data && reply.data->allowsPayments())
        co_return true;
    // The specific tip is used only if the reply succeeded and its permissions are known. A failed
    // request, missing data or an absent tip falls back to the general text.
    std::optional<QString> tip;
    if (reply.isSuccess() && reply.data && reply.data->permissionsKnown)
        tip = reply.data->pauseTip();
    context_.showShortBar(tip.value_or(pickText("交易服务未开启或暂不可用", "交易服務未開啟或暫不可用",
                                                "Wallet transactions are unavailable.")));
    co_return false;
}

QString ComposerTools::senderName() const
{
    const auto& user = authServiceProvider().state().user;
    if (!user)
        return localized("me");
    const auto username = publicIdentityValue(user->username);
    // The nickname comes first, with the username as its fallback, and the word for "me" where the
    // username is empty too.
    return publicDisplayName(user->nickname, username.isEmpty() ? localized("me") : username);
}

// This coroutine owns the focus hold, so the early returns let go of it as well and the focus is
// not held for a page that never opens.
Task<> ComposerTools::transfer(std::unique_ptr<QObject> focusHold)
{
    // The chat with oneself is ruled out first, which spares it the wallet request and any message
    // about it.
    if (context_.isSelf() || !co_await walletAvailable())
        co_return;
    const auto peer = co_await context_.resolvePrivatePeer();
    if (peer.isEmpty())
        co_return;
    // The pushed page is kept in opened instead of being awaited at once, because the hold has to
    // end when the page is pushed, not when it closes.
    auto opened =
        appRouterProvider().push(makeAddress({"wallet", "transfer"}, {{"chat_id", context_.chatId()},
                                                                      {"user_id", peer},
                                                                      {"name", context_.title()},
                                                                      {"avatar", context_.avatar()}}));
    focusHold.reset();
    const auto sent = co_await std::move(opened);
    // The page closes with the transfer's record once it is paid; the row shows until the server's own.
    if (const auto record = sent.toString(); !record.isEmpty()) {
        // The user is looked up after the page has closed, as the session may have changed
        // meanwhile; without a user the avatar is empty.
        const auto& user = authServiceProvider().state().user;
        context_.messages().addTransferMessage(record, user ? user->avatar : QString(), senderName());
        logLine("Chat") << "Transfer message added";
    }
}

// Follows the same order as transfer but needs no peer. The page is given the conversation's type
// instead, since red packets also go to groups.
Task<> ComposerTools::sendRedPacket(std::unique_ptr<QObject> focusHold)
{
    if (context_.isSelf() || !co_await walletAvailable())
        co_return;
    auto opened = appRouterProvider().push(
        makeAddress({"wallet", "red-packet"}, {{"chat_id", context_.chatId()},
                                               {"type", chatItemTypeName(context_.type())},
                                               {"name", context_.title()},
                                               {"avatar", context_.avatar()}}));
    focusHold.reset();
    const auto sent = co_await std::move(opened);
    // An empty record means the page closed without a red packet to show, so no message is added.
    if (const auto record = sent.toString(); !record.isEmpty()) {
        const auto& user = authServiceProvider().state().user;
        context_.messages().addRedPacketMessage(record, user ? user->avatar : QString(), senderName());
        logLine("Chat") << "Red packet message added";
    }
}

Task<> ComposerTools::shareIdentityCard(bool groups)
{
    // There are three ways through: choosing no card ends silently, a sent card returns with a
    // notice, and a refused send or a runtime_error goes on to the warning at the end.
    try {
        const auto card = co_await pickIdentityCard(this, groups);
        if (!card)
            co_return;
        if (co_await context_.messages().sendIdentityCard(*card)) {
            emit context_.requests()->newestRequested();
            co_return AppSnackBar::info("名片已发送");
        }
    } catch (const std::runtime_error& error) {
        logLine("Chat") << "No card to share:" << error.what();
    }
    // Shared by both failures; only the exception also leaves its cause in the log.
    AppSnackBar::warning("无法发送名片，请检查网络和会话权限");
}

} // namespace jorvex
