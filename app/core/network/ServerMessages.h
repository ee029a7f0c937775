#pragma once

#include <QString>

namespace jorvex {

/// What a screen says about its own operation when the server's text cannot be shown. Empty is not given.
struct FallbackTexts {
    QString zhCN;
    QString zhTW;
    QString en;
};

/// A server message in the interface language: a known one is translated, one without Chinese characters
/// is kept, an unknown Chinese one is kept for Chinese readers and gives way to the fallback in English, and
/// an empty one gives way to the fallback.
QString localizeServerMessage(const QString& message, const FallbackTexts& fallback = {});

/// The text table's words for a key in each language, for a fallback that several screens share.
FallbackTexts tableFallback(const QString& key);

} // namespace jorvex
