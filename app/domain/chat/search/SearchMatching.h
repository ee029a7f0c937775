#pragma once

#include "core/services/storage/Records.h"

#include <optional>

// What global search matches a query against. A query here is trimmed and not empty.
namespace jorvex {

/// Whether a name holds the query, lower-cased, as it is written, in full pinyin or in pinyin initials:
/// 张三 is found by "张", "zhang" and "zs".
bool nameMatches(const QString& name, const QString& query);

/// The text under which a stored message can be found, in the interface language, or none: a text's
/// content, a file's name, a contact card's name, a system line as the account reads it, or the kind of a
/// call. A system line that still looks like JSON, a deleted or burn-after-read message and any other kind
/// of message have none.
std::optional<QString> searchableMessageText(const MessageModel& message, const QString& account);

/// Where the query first stands in the text, ignoring case, and how long it is there; none when it does not.
std::optional<std::pair<qsizetype, qsizetype>> matchSpan(const QString& text, const QString& query);

} // namespace jorvex
