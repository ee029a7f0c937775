/*
 * Joins the five parts into one table on first use and indexes it by Simplified Chinese text for
 * the reverse lookup. The index holds pointers into the joined table, which is built once and not
 * changed afterwards, so they stay valid.
 */
#include "core/i18n/TextTable.h"

#include "core/i18n/TextTableParts.h"

#include <QHash>

#include <vector>

namespace jorvex {

std::span<const TextEntry> textTable()
{
    static const std::vector<TextEntry> table = [] {
        std::vector<TextEntry> joined;
        for (const auto part : {commonTexts(), accountTexts(), settingsTexts(), chatTexts(), meetingTexts()})
            joined.insert(joined.end(), part.begin(), part.end());
        return joined;
    }();
    return table;
}

const TextEntry* textEntryInSimplified(const QString& zhCN)
{
    static const QHash<QString, const TextEntry*> bySimplified = [] {
        QHash<QString, const TextEntry*> rows;
        for (const auto& entry : textTable()) {
            // Rows may share a text; the first in table order is kept, as a second insert would
            // replace it.
            if (const auto text = QString::fromUtf8(entry.zhCN); !rows.contains(text))
                rows.insert(text, &entry);
        }
        return rows;
    }();
    return bySimplified.value(zhCN);
}

} // namespace jorvex
