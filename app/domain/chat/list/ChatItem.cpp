/*
 * Supplies the names and texts that a row shows: its kinds by name, the identity test for private
 * chats and the age of the last message. The name tables are indexed by enum value, so their order
 * is part of the code.
 */
#include "domain/chat/list/ChatItem.h"

#include "core/async/Clock.h"
#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"

namespace jorvex {
namespace {

/// In the order of the wire numbers, which start at 1.
constexpr std::array typeNames{"private", "group", "channel"};
// In the order of MessageContentType, from 0. A kind added there without a name here makes at()
// throw.
constexpr std::array contentTypeNames{"text",    "photo",    "video",   "voice", "file",
                                      "sticker", "location", "contact", "call"};

QString weekdayName(const QDate& date)
{
    constexpr std::array chinese{"一", "二", "三", "四", "五", "六", "日"};
    constexpr std::array english{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // Qt counts Monday as 1 and Sunday as 7, so Sunday becomes index 6.
    const int day = date.dayOfWeek() - 1;
    return pickText(QString("周") + chinese.at(day), QString("週") + chinese.at(day), english.at(day));
}

} // namespace

QString chatItemTypeName(ChatItemType type)
{
    return typeNames.at(int(type) - 1);
}

std::optional<ChatItemType> chatItemTypeFromName(const QString& name)
{
    const auto found = std::find(typeNames.begin(), typeNames.end(), name);
    return found == typeNames.end() ? std::nullopt
                                    : std::optional(ChatItemType(found - typeNames.begin() + 1));
}

bool ChatItem::isPrivateWith(const QString& userId) const
{
    // An unknown peer id is empty too, so without this check an empty user id would match it.
    return type == ChatItemType::privateChat && !userId.isEmpty() &&
           (peerUuid == userId || peerUserId == userId);
}

QString ChatItem::time() const
{
    const auto then = normalizeChatListTime(lastMessageTime);
    if (!then.isValid())
        return {};
    const auto now = Clock::now();
    // Negative when the message's time is ahead of this device's clock, which then reads as just
    // now.
    const Duration age(then.msecsTo(now));
    const auto clock = then.toString("HH:mm");

    // The checks run from the shortest age up, each relying on those before it to have failed.
    if (age < 1min)
        return localized("just_now_label");
    if (age < 1h)
        return QString::number(age / 1min) + pickText("分钟前", "分鐘前", "m ago");
    if (age < 24h)
        return clock;
    if (age < 2 * 24h)
        return pickText("昨天 ", "昨天 ", "Yesterday ") + clock;
    if (age < 7 * 24h)
        return weekdayName(then.date()) + ' ' + clock;
    return then.toString(then.date().year() == now.date().year() ? "M/d" : "yyyy/M/d");
}

QString ChatItem::lastMessageTypeName() const
{
    return contentTypeNames.at(int(lastMessageType));
}

QDateTime normalizeChatListTime(const QDateTime& time)
{
    const auto local = time.toLocalTime();
    // The year is tested after the shift to local time, which can move year one back across its
    // start; the comparison covers that too.
    return local.isValid() && local.date().year() > 1 ? local : QDateTime();
}

} // namespace jorvex
