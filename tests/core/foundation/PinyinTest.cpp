/*
 * Checks the full spelling and the initials of names in Chinese and mixed text.
 */
#include "core/utils/Pinyin.h"

#include <gtest/gtest.h>

using namespace jorvex;

TEST(Pinyin, SpellsChineseWithoutTonesAndKeepsTheRest)
{
    // A Chinese character gives one initial, while other text stays whole in lower case: "王 Wei"
    // becomes "wwei". The ü of 吕 is written as v.
    const struct {
        QString text, full, initials;
    } cases[] = {
        {"张三", "zhangsan", "zs"},
        {"王 Wei", "wangwei", "wwei"},
        {"周末聚会", "zhoumojuhui", "zmjh"},
        {"Émile", "émile", "émile"},
        {"吕布", "lvbu", "lb"},
        {"😀张", "😀zhang", "😀z"},
        {"", "", ""},
    };
    for (const auto& [text, full, initials] : cases) {
        EXPECT_EQ(pinyinOf(text), full) << text.toStdString();
        EXPECT_EQ(pinyinInitials(text), initials) << text.toStdString();
    }
}
