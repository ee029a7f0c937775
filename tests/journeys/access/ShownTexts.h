#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

#include <functional>
#include <optional>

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

/// Calls the function with each text item within the item that a sighted user reads: shown, with room, with
/// words, and not wholly beyond the edges of the window or of an item above it that clips what it holds, such
/// as a list.
inline void forEachShownText(QQuickItem& item, const std::function<void(QQuickItem&, const QString&)>& visit,
                             std::optional<QRectF> clip = std::nullopt)
{
    if (!clip && item.window())
        clip = QRectF(0, 0, item.window()->width(), item.window()->height());
    if (!item.isVisible() || item.opacity() == 0 || leftOutOnPurpose(item))
        return;
    const auto place = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    const auto words = item.inherits("QQuickText") ? item.property("text").toString().trimmed() : QString();
    if (!words.isEmpty() && item.width() > 0 && item.height() > 0 && (!clip || place.intersects(*clip)))
        visit(item, words);
    if (item.clip())
        clip = clip ? clip->intersected(place) : place;
    for (auto* child : item.childItems())
        forEachShownText(*child, visit, clip);
}

/// The words of every text within the item that a sighted user reads.
inline QStringList shownTexts(QQuickItem& item)
{
    QStringList texts;
    forEachShownText(item, [&](QQuickItem&, const QString& words) { texts.append(words); });
    return texts;
}

} // namespace jorvex
