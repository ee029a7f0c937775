#pragma once

#include "core/i18n/AppLanguage.h"

#include <QString>

namespace jorvex {

/// Whether every Chinese character of a text belongs to the script of the language: a Simplified one in
/// Traditional Chinese, or a Traditional one in Simplified Chinese, comes from the wrong column of a text.
/// Characters that both scripts share, and everything that is not Chinese, always belong.
bool inScriptOf(const QString& text, AppLanguage language);

} // namespace jorvex
