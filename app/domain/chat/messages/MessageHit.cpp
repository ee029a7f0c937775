/*
 * Turns a search result into what its row displays: a one-line excerpt and a time label that
 * leaves out whatever part of the date matches today's.
 */
#include "domain/chat/messages/MessageHit.h"

#include "core/utils/PublicIdentity.h"

namespace jorvex {
namespace {

constexpr int excerptLimit = 400;

} // namespace

MessageHit MessageHit::from(const SearchMessageItem& item, const QString& unknownSender)
{
    // Cutting first keeps simplified() from walking a very long text.
    return {item.id, publicDisplayName(item.senderName, unknownSender), item.senderAvatar,
            item.text.left(excerptLimit).simplified(), hitTimeLabel(item.createdAt)};
}

QString hitTimeLabel(const QDateTime& time, const QDateTime& now)
{
    if (time.date() == now.date())
        return time.toString("HH:mm");
    return time.toString(time.date().year() == now.date().year() ? "MM-dd HH:mm" : "yyyy-MM-dd HH:mm");
}

} // namespace jorvex
