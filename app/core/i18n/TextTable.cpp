#include "core/i18n/TextTable.h"

#include "core/i18n/TextTableParts.h"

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

} // namespace jorvex
