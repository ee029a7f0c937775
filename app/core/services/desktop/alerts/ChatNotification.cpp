/*
 * Turns a conversation into a toast's payload and a clicked payload back into the conversation.
 * Decoding accepts a bare id, whose kind stays empty, or a chat URL, which must name a known kind.
 */
#include "core/services/desktop/alerts/ChatNotification.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace jorvex {

QString encodeChatNotification(const QString& chatId, const QString& kind, const QString& account)
{
    // The encoding covers slashes too: an id "a/b" becomes "a%2Fb" and stays one path segment, as
    // the decoder requires.
    QString payload = "chat://" + kind + '/' + QUrl::toPercentEncoding(chatId);
    if (!account.isEmpty())
        payload += "?account=" + QUrl::toPercentEncoding(account);
    return payload;
}

std::optional<ChatNotificationTarget> decodeChatNotification(const QString& payload, const QString& account)
{
    const auto text = payload.trimmed();
    static const QRegularExpression bareId("^[a-zA-Z0-9_-]+$");
    if (bareId.match(text).hasMatch())
        return ChatNotificationTarget{text, {}};

    const QUrl url(text);
    if (!url.isValid() || url.scheme() != "chat")
        return std::nullopt;
    const QUrlQuery query(url);
    // A payload that names no account passes for whichever one is given.
    if (query.hasQueryItem("account") && query.queryItemValue("account", QUrl::FullyDecoded) != account)
        return std::nullopt;

    // QUrl reads a host of digits as an IPv4 address, so the kind is taken from the text.
    const auto kind = notificationChatType(text.section('/', 2, 2));
    // Still encoded, so that a slash within the id does not look like a second segment.
    const auto segment = url.path(QUrl::FullyEncoded).mid(1);
    if (kind.isEmpty() || segment.isEmpty() || segment.contains('/'))
        return std::nullopt;
    return ChatNotificationTarget{QUrl::fromPercentEncoding(segment.toUtf8()), kind};
}

QString notificationChatType(const QString& value)
{
    static const QStringList kinds{"private", "group", "channel"};
    for (int index = 0; index < kinds.size(); ++index) {
        // Wire numbers start at 1, so "2" gives "group".
        if (value.toLower() == kinds.at(index) || value == QString::number(index + 1))
            return kinds.at(index);
    }
    return {};
}

} // namespace jorvex
