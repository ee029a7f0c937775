#pragma once

#include <QRasterWindow>

namespace jorvex::host {

/// A borderless window above all others, which neither the taskbar nor the window switcher lists.
class OverlayWindow : public QRasterWindow {
public:
    /// It lives no longer than its owner, but is a top-level window of its own.
    OverlayWindow(const QString& title, QObject& owner)
    {
        QObject::setParent(&owner);
        setTitle(title);
        setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint |
                 Qt::NoDropShadowWindowHint);
    }
};

} // namespace jorvex::host
