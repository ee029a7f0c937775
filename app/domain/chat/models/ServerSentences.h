#pragma once

#include <QString>

#include <optional>

namespace jorvex {

/// One of the server's Simplified Chinese sentences in the interface language; nothing for any other text.
std::optional<QString> translateServerSentence(const QString& sentence);

} // namespace jorvex
