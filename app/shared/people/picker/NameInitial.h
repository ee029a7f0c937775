#pragma once

#include <QString>

namespace jorvex {

/// The letter from A to Z under which a name is listed, by its pinyin if it is Chinese; otherwise '#'.
QChar nameInitial(const QString& name);

/// The name as it is sorted among others: Chinese characters spelt in pinyin without tone marks, each
/// syllable followed by a space, and all in lower case, so that 李娜 sorts as "li na" beside Lina.
QString nameSortKey(const QString& name);

} // namespace jorvex
