#pragma once

#include <QQuickItem>
#include <QStringList>

#include <functional>

namespace jorvex {

/// Whether the item was told to stay out of the accessibility tree, as an icon, or a glyph whose meaning its
/// parent names, is.
inline bool leftOutOnPurpose(const QQuickItem& item)
{
    for (const auto* child : item.children())
        if (child->inherits("QQuickAccessibleAttached"))
            return child->property("ignored").toBool();
    return false;
}

/// Calls the function with each text item within the item that a sighted user reads: shown, with room, and
/// with words.
inline void forEachShownText(QQuickItem& item, const std::function<void(QQuickItem&, const QString&)>& visit)
{
    if (!item.isVisible() || item.opacity() == 0 || leftOutOnPurpose(item))
        return;
    const auto words = item.inherits("QQuickText") ? item.property("text").toString().trimmed() : QString();
    if (!words.isEmpty() && item.width() > 0 && item.height() > 0)
        visit(item, words);
    for (auto* child : item.childItems())
        forEachShownText(*child, visit);
}

/// The words of every text within the item that a sighted user reads.
inline QStringList shownTexts(QQuickItem& item)
{
    QStringList texts;
    forEachShownText(item, [&](QQuickItem&, const QString& words) { texts.append(words); });
    return texts;
}

} // namespace jorvex
