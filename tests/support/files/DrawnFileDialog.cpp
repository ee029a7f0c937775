/*
 * Finds the dialog by searching the window's items for a visible breadcrumb bar, then sets the
 * folder on the object that the bar's "dialog" property holds.
 */
#include "support/files/DrawnFileDialog.h"

#include "support/Testing.h"

#include <QQuickItem>

#include <stdexcept>

namespace jorvex {

namespace {

QObject* showingDialog(QQuickWindow& window)
{
    QList<QQuickItem*> items{window.contentItem()};
    // The list grows while it is walked, which makes this a breadth-first search; the size must be
    // read anew each round.
    for (qsizetype index = 0; index < items.size(); ++index) {
        auto* bar = items[index];
        items.append(bar->childItems());
        // Only the start is compared, because QML can add a suffix to a type's class name.
        if (QString(bar->metaObject()->className()).startsWith("FolderBreadcrumbBar") && bar->isVisible())
            return bar->property("dialog").value<QObject*>();
    }
    return nullptr;
}

} // namespace

void openDrawnDialogFolder(QQuickWindow& window, const QString& path)
{
    if (!waitUntil([&] { return showingDialog(window) != nullptr; }))
        throw std::runtime_error("no file dialog is showing");
    showingDialog(window)->setProperty("currentFolder", QUrl::fromLocalFile(path));
}

} // namespace jorvex
