#pragma once

#include <QString>

namespace jorvex {

/// The text with each Chinese character spelt as its pinyin syllable, without tone marks, in lower case and
/// without white space: 张三 is "zhangsan", "王 Wei" "wangwei". Other characters stay as they are.
QString pinyinOf(const QString& text);

/// The first letter of each Chinese character's syllable, other characters as they are, in lower case and
/// without white space: 张三 is "zs", "张 Wei" "zwei".
QString pinyinInitials(const QString& text);

} // namespace jorvex
