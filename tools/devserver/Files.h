#pragma once

#include <QString>

namespace jorvex::devserver {

/// Empty when the file cannot be read.
QByteArray readFile(const QString& path);
/// Replaces the file as a whole, for its owner's eyes only, creating its folder; throws when that fails.
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace jorvex::devserver
