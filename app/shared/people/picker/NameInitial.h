#pragma once

#include <QString>

namespace jorvex {

/// The letter from A to Z under which a name is listed, by its pinyin if it is Chinese; otherwise '#'.
QChar nameInitial(const QString& name);

} // namespace jorvex
