/*
 * Turns one incoming message into at most three signals of the AlertCenter: a notice for a group
 * buzz, a banner and a tone. alertForLiveMessage() first has levelFor() decide how loud the
 * message may be, then claims it in the ledger, and only after that emits. The active conversation
 * and the app's lifecycle state choose between a tone alone and a tone with a banner.
 */
#include "domain/chat/list/LiveAlerts.h"

#include "core/i18n/AppLanguage.h"
#include "core/services/desktop/alerts/ChatNotification.h"
#include "domain/chat/list/ChatPreview.h"

namespace jorvex {
namespace {

NotificationType notificationTypeOf(const ChatItem& chat)
{
    if (chat.type == ChatItemType::privateChat)
        return NotificationType::privateMessage;
    // Whatever is neither private nor a group counts as a channel here.
    return chat.type == ChatItemType::group ? NotificationType::groupMessage
                                            : NotificationType::channelMessage;
}

QString discreetBody(const ChatItem& chat)
{
    if (chat.type == ChatItemType::channel)
        return pickText("频道有新消息", "頻道有新訊息", "There is a new channel message");
    if (chat.type == ChatItemType::group)
        return pickText("您收到一条群消息", "您收到一則群組訊息", "You received a new group message");
    return pickText("您收到一条新消息", "您收到一則新訊息", "You received a new message");
}

} // namespace

LiveAlerts::LiveAlerts(AlertCenter& center, const AppLifecycle& lifecycle, QString account)
    : center_(center), lifecycle_(lifecycle), account_(std::move(account))
{
}

bool LiveAlerts::isNews(const Message& message) const
{
    return message.senderId != account_ && message.type != WireType::system;
}

void LiveAlerts::alertForLiveMessage(const ChatItem& chat, const Message& message)
{
    const auto level = levelFor(chat, message);
    // The level comes first, so a message that stays silent, such as one in a muted chat, is never
    // claimed. A refused claim ends the call before the first signal.
    if (level == LiveMessageAlert::none || !ledger_.claim(account_, chat.id, message.msgId))
        return;

    const bool isBuzz = message.groupBuzz && chat.type == ChatItemType::group;
    // The notice needs the foreground, but the tone below is told of the buzz in either state.
    if (isBuzz && isInForeground()) {
        emit center_.noticeWanted(pickText("群震动：%1 的群主提醒你查看消息",
                                           "群震動：%1 的群主提醒你查看訊息",
                                           "Group buzz: the owner of %1 wants your attention")
                                      .arg(chat.name));
    }
    if (level == LiveMessageAlert::soundAndBanner) {
        emit center_.bannerWanted(chat.name, bannerBody(chat, message),
                                  encodeChatNotification(chat.id, chat.typeName(), account_));
    }
    emit center_.toneWanted(notificationTypeOf(chat), isInForeground(), isBuzz);
}

LiveMessageAlert LiveAlerts::levelFor(const ChatItem& chat, const Message& message) const
{
    if (chat.isMuted || !isNews(message) || !center_.shouldShowNotification(notificationTypeOf(chat)))
        return LiveMessageAlert::none;
    // With chat "a" active and the app resumed, a message in "a" gives soundOnly. Once the app
    // leaves the foreground, the same chat gives soundAndBanner, although it is still the active
    // one.
    return isInForeground() && chat.id == activeChatId_ ? LiveMessageAlert::soundOnly
                                                        : LiveMessageAlert::soundAndBanner;
}

QString LiveAlerts::bannerBody(const ChatItem& chat, const Message& message) const
{
    if (!center_.shouldShowPreview())
        return discreetBody(chat);
    // The chat's name is the banner's title, so only a group has to name the sender as well: "Ann:
    // hello".
    const auto text = previewForMessage(message, account_).text;
    return chat.type == ChatItemType::group ? message.senderName + ": " + text : text;
}

} // namespace jorvex
