#include "shared/views/text/TextTools.h"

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

} // namespace jorvex
