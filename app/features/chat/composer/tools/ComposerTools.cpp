#include "features/chat/composer/tools/ComposerTools.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "core/utils/Log.h"
#include "features/chat/cards/IdentityCards.h"
#include "features/chat/context/ConversationContext.h"

namespace jorvex {

QList<MobileAction> composerTools(ChatType type, bool isSelf)
{
    const bool withOne = type == ChatType::privateChat && !isSelf;
    const bool withOthers = withOne || type == ChatType::group;
    const std::pair<bool, MobileAction> all[] = {
        {withOne, {"videoCall", localized("video_call"), "videocam"}},
        {withOne, {"voiceCall", localized("voice_call"), "call"}},
        {withOthers, {"redPacket", localized("red_packet"), "card_giftcard"}},
        {withOne, {"transfer", localized("transfer"), "swap_horiz"}},
        {withOthers, {"contactCard", pickText("名片", "名片", "Contact card"), "badge"}},
        {withOthers, {"groupCard", pickText("群名片", "群名片", "Group card"), "groups"}},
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
    const auto key = (co_await appRouterProvider().show(menu)).toString();
    if (key == "videoCall" || key == "voiceCall")
        context_.startCall(key == "videoCall");
    else if (key == "redPacket")
        sendRedPacket();
    else if (key == "transfer")
        co_await transfer();
    else if (key == "contactCard" || key == "groupCard")
        co_await shareIdentityCard(key == "groupCard");
    else if (key == "favorites")
        context_.openFavorites();
}

Task<> ComposerTools::transfer()
{
    const auto peer = co_await context_.resolvePrivatePeer();
    if (peer.isEmpty())
        co_return;
    appRouterProvider().push(makeAddress({"wallet", "transfer"}, {{"chat_id", context_.chatId()},
                                                                  {"user_id", peer},
                                                                  {"name", context_.title()},
                                                                  {"avatar", context_.avatar()}}));
}

void ComposerTools::sendRedPacket()
{
    appRouterProvider().push(
        makeAddress({"wallet", "red-packet"}, {{"chat_id", context_.chatId()},
                                               {"type", chatItemTypeName(context_.type())},
                                               {"name", context_.title()},
                                               {"avatar", context_.avatar()}}));
}

Task<> ComposerTools::shareIdentityCard(bool groups)
{
    try {
        const auto card = co_await pickIdentityCard(this, groups);
        if (!card)
            co_return;
        if (co_await context_.messages().sendIdentityCard(*card)) {
            emit context_.requests()->newestRequested();
            co_return AppSnackBar::info(pickText("名片已发送", "名片已傳送", "Card sent"));
        }
    } catch (const std::runtime_error& error) {
        logLine("Chat") << "No card to share:" << error.what();
    }
    AppSnackBar::warning(
        pickText("无法发送名片，请检查网络和会话权限", "無法傳送名片，請檢查網路和會話權限",
                 "Could not send the card. Check your network and your rights in this chat."));
}

} // namespace jorvex
