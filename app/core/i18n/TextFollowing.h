#pragma once

#include "core/i18n/AppLanguage.h"

#include <QVariant>

namespace jorvex {

/// A text of the interface's own, made in one language, in another: a text of the table, or of a three-form
/// pick made before. Anything else, such as a name, a server's message or a text filled in with values,
/// stays as it is. What shows a text that was built once, a message bar or a sheet, follows a change of
/// language through it.
QString inLanguage(const QString& text, AppLanguage madeIn, AppLanguage language);

/// The same for every text in a value: a text, or each "label" and "title" of a list of rows.
QVariant textsInLanguage(const QVariant& value, AppLanguage madeIn, AppLanguage language);

/// Notes the three forms of an inline text, so that it can follow the language later. The pick does it.
void rememberPick(const char* zhCN, const char* zhTW, const char* en);

} // namespace jorvex
