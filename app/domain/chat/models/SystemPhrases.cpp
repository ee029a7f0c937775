/*
 * Holds the wording shared by JSON messages and server sentences, so that both give the same line
 * for the same event. Callers pass names, labels and titles already resolved, and each function
 * picks the language and joins the parts. The meeting lines build on each other: a label from
 * meetingLabel goes into a started, invite or ended line, and withTitle adds the title.
 */
#include "domain/chat/models/SystemPhrases.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"

namespace jorvex::systemPhrases {
namespace {

QString endReason(const QString& reason)
{
    // Each reason is known by its code, as JSON messages carry it, and by the Chinese words that a
    // finished sentence has in brackets. Any other reason, "host_end" among them, gives an empty
    // text, and the line then names no reason.
    if (reason == u"rtc_join_failed" || reason == u"连接失败")
        return pickText("连接失败", "連線失敗", "connection failed");
    if (reason == u"host_left" || reason == u"主持人已离开")
        return pickText("主持人已离开", "主持人已離開", "host left");
    if (reason == u"empty_room" || reason == u"成员已全部离开")
        return pickText("成员已全部离开", "成員已全部離開", "everyone left");
    return {};
}

} // namespace

QString emptyMessage()
{
    return localized("preview_system_message");
}

QString redPacketClaimed(const QString& name)
{
    return name + pickText(" 领取了红包", " 領取了紅包", " claimed the red packet");
}

QString transferReceived(const QString& name)
{
    return name + pickText(" 已收款", " 已收款", " received the transfer");
}

QString transferReturned(const QString& name)
{
    return name + pickText(" 已退款", " 已退款", " returned the transfer");
}

QString ownRedPacketClaim()
{
    return pickText("您领取了红包", "您領取了紅包", "You claimed the red packet");
}

QString ownTransferReceipt()
{
    return pickText("您已收款", "您已收款", "You received the transfer");
}

QString ownTransferReturn()
{
    return pickText("您已退款", "您已退款", "You returned the transfer");
}

QString ownChatCreated(bool isGroup)
{
    return isGroup ? pickText("您创建了群聊", "您建立了群聊", "You created the group")
                   : pickText("您创建了频道", "您建立了頻道", "You created the channel");
}

QString contactAdded(const QString& adder, const QString& target)
{
    // Both names go into one arg call, so a marker inside the adder's name is not filled with the
    // target.
    return pickText("%1刚刚把%2添加到通讯录，现在可以开始聊天了", "%1剛剛把%2加入通訊錄，現在可以開始聊天了",
                    "%1 just added %2 to contacts. You can start chatting now.")
        .arg(adder, target);
}

QString meetingLabel(bool isVoice)
{
    return isVoice ? localized("voice_group_meeting") : localized("video_group_meeting");
}

QString withTitle(const QString& line, const QString& title)
{
    // The separator is added only with a title, so an untitled meeting leaves no loose punctuation
    // at the end.
    return title.isEmpty() ? line : line + localized("label_separator") + title;
}

QString meetingStarted(const QString& host, const QString& label)
{
    return host + pickText("发起了", "發起了", " started a ") + label;
}

QString meetingInvite(const QString& inviter, const QString& label, const QString& you)
{
    // The pronoun appears in the Chinese forms only; English says "you" whatever was passed.
    return inviter + pickText(" 邀请" + you + "加入", " 邀請" + you + "加入", " invited you to join the ") +
           label;
}

QString meetingRenamed(const QString& name)
{
    return name + pickText(" 更新了群会议名称", " 更新了群會議名稱", " updated the group meeting title");
}

QString meetingEnded(const QString& label, const QString& reason, const QString& title)
{
    const auto line = pickText("%1已结束", "%1已結束", "The %1 has ended").arg(label);
    // A title suppresses the reason. With "empty_room" and no title the English line ends in
    // "(everyone left)"; with a title it ends in the separator and that title.
    const auto why = title.isEmpty() ? endReason(reason) : QString();
    return why.isEmpty() ? withTitle(line, title) : line + pickText("（%1）", "（%1）", " (%1)").arg(why);
}

} // namespace jorvex::systemPhrases
