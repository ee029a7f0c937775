#pragma once

#include <QQuickWindow>

namespace jorvex {

/// Takes the toolkit's drawn file dialog, which shows in the window, to the folder, as its folder bar does.
/// Waits for the dialog to show, and throws when it never does.
void openDrawnDialogFolder(QQuickWindow& window, const QString& path);

} // namespace jorvex
