#pragma once

#include "host/platform/Desktop.h"

#include <QVariant>

namespace jorvex::host {

/// Offers a copy of the file to wherever the user drags it, and returns when the drag has ended: true if
/// the target took it.
bool dragFileOut(QWindow& source, const QString& path);

/// The user's desktop folder if the point [x, y] of the window's client area lies over the desktop and the
/// user is not cancelling with Esc; otherwise empty.
QString desktopDropDirectory(QWindow& window, const Desktop& desktop, const QVariant& point);

} // namespace jorvex::host
