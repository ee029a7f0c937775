#pragma once

#include <QMap>
#include <QVariant>

namespace jorvex {

/// The text of an INI file that QSettings reads as exactly these entries, a slash between a group and its
/// key. Entries that are not texts are left out.
QByteArray iniText(const QMap<QString, QVariant>& entries);

} // namespace jorvex
