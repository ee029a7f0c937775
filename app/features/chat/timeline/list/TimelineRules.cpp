/*
 * Works out what the timeline shows around a message: whether neighbours form one run, the date
 * divider, the notice that replaces a bubble, and whether member profiles open. These functions
 * judge by the records they are handed and keep nothing between calls. HistoryAnchor is the
 * exception: it remembers the newest end of a list when built, and later lists are counted against
 * that.
 */
#include "features/chat/timeline/list/TimelineRules.h"

#include "core/async/Clock.h"
#include "core/i18n/AppLocalizations.h"
#include "domain/chat/models/SystemMessageText.h"

namespace jorvex {
namespace {

constexpr auto runBreak = 6min;

QString recallText(const MessageItem& message, ChatType type, const QString& userId)
{
    const bool byOther = !message.revokedBy.isEmpty() && message.revokedBy != message.senderId;
    if (byOther ? message.revokedBy == userId : message.isOutgoing)
        return localized("you_revoked_message");
    if (byOther && type != ChatType::privateChat)
        return pickText("管理员撤回了一条消息", "管理員撤回了一條訊息", "An admin revoked a message");
    return pickText("对方撤回了一条消息", "對方撤回了一條訊息", "The other user revoked a message");
}

} // namespace

bool continuesRun(const MessageItem& older, const MessageItem& newer)
{
    // Sent at 10:00:00 and 10:05:59, two messages join; at 10:06:00 the second starts a new run.
    // Only neighbours are compared, so a whole run may last longer.
    return older.senderId == newer.senderId && Duration(older.createdAt.msecsTo(newer.createdAt)) < runBreak;
}

QString dateDividerText(const MessageItem& message, const MessageItem* older, const QDateTime& now)
{
    const auto day = message.createdAt.date();
    const auto today = now.date();
    // With nothing older loaded, the message is measured against today, so a list that starts
    // today opens without a divider.
    if (!day.isValid() || day == (older ? older->createdAt.date() : today))
        return {};
    if (day == today)
        return localized("today");
    if (day == today.addDays(-1))
        return localized("yesterday");
    // On 3 March 2025, 28 February gives "2/28" and 31 December 2024 gives "2024/12/31".
    return day.toString(day.year() == today.year() ? "M/d" : "yyyy/M/d");
}

std::optional<QString> noticeText(const MessageItem& message, ChatType type, const QString& userId,
                                  const std::function<QString(const QString& userId)>& remarkOf)
{
    // Comes before the type, so a recalled system message shows the recall line too.
    if (message.isDeleted)
        return recallText(message, type, userId);
    if (message.type == MessageItemType::system)
        return resolveSystemLine(message.content, {userId, message.senderId, remarkOf});
    return std::nullopt;
}

bool canOpenMemberProfiles(ChatType type, const Chat* chat)
{
    if (chat && chat->isSelf)
        return false;
    if (type != ChatType::group)
        return true;
    // A group stays closed until its record is known, while the other types open without one.
    return chat && chat->type == ChatType::group && chat->memberConnectionsDisabled != true &&
           chat->myRole >= (chat->memberProtection ? ChatRole::admin : ChatRole::member);
}

HistoryAnchor::HistoryAnchor(const QList<MessageItem>& messages)
    : time_(messages.isEmpty() ? Clock::now() : messages.first().createdAt)
{
    for (const auto& message : messages) {
        sequence_ = std::max(sequence_, message.seq);
        ids_.insert(message.id);
    }
}

int HistoryAnchor::incoming(const QList<MessageItem>& messages) const
{
    return int(std::ranges::count_if(messages, [this](const MessageItem& message) {
        // Sequence numbers decide where both sides have one; otherwise the time does.
        const bool isNewer =
            sequence_ > 0 && message.seq > 0 ? message.seq > sequence_ : message.createdAt > time_;
        // The ids keep out a message that the anchor already saw, even if its number or time has
        // since grown.
        return isNewer && !message.isOutgoing && !message.isDeleted && !ids_.contains(message.id);
    }));
}

} // namespace jorvex
