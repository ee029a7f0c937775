#pragma once

#include <QString>

#include <span>

namespace jorvex {

struct TextEntry {
    const char* key;
    const char* zhCN;
    const char* zhTW;
    const char* en;
};

/// Every keyed text of the interface. Read it through AppLocalizations.
std::span<const TextEntry> textTable();

/// The first row of the table whose Simplified Chinese text is the given one, or null.
const TextEntry* textEntryInSimplified(const QString& zhCN);

} // namespace jorvex
