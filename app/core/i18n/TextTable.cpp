#include "core/i18n/TextTable.h"

namespace jorvex {

std::span<const TextEntry> textTable()
{
    static constexpr TextEntry table[] = {
        {"app_name", "Jorvex", "Jorvex", "Jorvex"},
        {"cancel", "取消", "取消", "Cancel"},
        {"confirm", "确定", "確定", "Confirm"},
    };
    return table;
}

} // namespace jorvex
