/*
 * Decides what a query is compared with and where it matches. Names are compared directly and
 * through pinyin; messages go through searchableMessageText first, and matchSpan then looks for
 * the query in the result. ChatHistorySearch runs that pair both in the store's filter and on the
 * returned page, so a change here affects both.
 */
#include "domain/chat/search/SearchMatching.h"

#include "core/i18n/AppLocalizations.h"
#include "core/utils/Pinyin.h"
#include "domain/chat/models/SystemMessageText.h"

#include <QRegularExpression>

namespace jorvex {

bool nameMatches(const QString& name, const QString& query)
{
    const auto lowered = query.toLower();
    return name.toLower().contains(lowered) || pinyinOf(name).contains(lowered) ||
           pinyinInitials(name).contains(lowered);
}

std::optional<QString> searchableMessageText(const MessageModel& message, const QString& account)
{
    if (message.isDeleted || message.burnAfterRead)
        return std::nullopt;
    const auto present = [](const QString& text) {
        // An empty name becomes nullopt, so the message counts as having no searchable text.
        return text.isEmpty() ? std::nullopt : std::optional(text);
    };
    switch (message.type) {
    case MsgType::text:
        return message.content.trimmed();
    case MsgType::file:
        return present(message.fileName);
    case MsgType::contact:
        return present(message.contactName);
    case MsgType::system: {
        const auto line = resolveSystemMessageText(message.content.trimmed(), account);
        // A payload that could not be worded comes back as raw JSON; without this test a query
        // could hit its field names.
        if (line.startsWith('{') || (line.startsWith('[') && line.endsWith("}]")))
            return std::nullopt;
        return line;
    }
    case MsgType::call: {
        static const QRegularExpression video(QStringLiteral("视频|視訊|video"),
                                              QRegularExpression::CaseInsensitiveOption);
        // The stored content only decides the kind of call; the text searched is the localized
        // label, so a query has to match that.
        return localized(message.content.contains(video) ? "video_call" : "voice_call");
    }
    default:
        return std::nullopt;
    }
}

std::optional<std::pair<qsizetype, qsizetype>> matchSpan(const QString& text, const QString& query)
{
    if (query.isEmpty())
        return std::nullopt;
    // Lower-casing can change a text's length (İ becomes two units), so the span is found in the text itself.
    const auto at = text.indexOf(query, 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    // Searching "Hello World" for "world" gives the pair 6 and 5.
    return std::pair(at, query.size());
}

} // namespace jorvex
