/*
 * Stateless helpers for QML that pass counting and cutting to the shared grapheme functions, fill
 * the clipboard and join the parts of a spoken label.
 */
#include "shared/views/text/TextTools.h"

#include "core/i18n/AppLanguage.h"
#include "core/utils/Text.h"

#include <QClipboard>
#include <QGuiApplication>

namespace jorvex {

int TextTools::count(const QString& text)
{
    return graphemeCount(text);
}

QString TextTools::first(const QString& text, int count)
{
    return firstGraphemes(text, count);
}

void TextTools::copy(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString TextTools::spoken(const QStringList& parts, int language)
{
    QStringList said;
    for (const auto& part : parts) {
        // Skipping blank parts avoids doubled separators: "Bob", " " and "09:05" give "Bob, 09:05"
        // in English.
        if (!part.trimmed().isEmpty())
            said.append(part.trimmed());
    }
    return said.join(AppLanguage(language) == AppLanguage::en ? QStringLiteral(", ") : QStringLiteral("，"));
}

} // namespace jorvex
