#pragma once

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

} // namespace jorvex
