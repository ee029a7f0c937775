#include "host/platform/Desktop.h"

#include "host/platform/MaskedFieldAccessible.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef Q_OS_WIN
#include "host/platform/WindowsDesktop.h"
#include "host/platform/windows/Win32Shell.h"
#else
#include "host/platform/x11/AccessibilityBus.h"
#include "host/platform/x11/X11Desktop.h"
#endif

namespace jorvex::host {

std::unique_ptr<Desktop> Desktop::create()
{
#ifdef Q_OS_WIN
    return std::make_unique<WindowsDesktop>();
#else
    if (QGuiApplication::platformName() != "xcb")
        return std::make_unique<Freedesktop>();
    return std::make_unique<X11Desktop>(
        qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection());
#endif
}

void Desktop::hideAtOnce(QWindow& window)
{
    window.setVisible(false);
}

void Desktop::showAgain(QWindow& window)
{
    // Not show(), which would forget that the window was maximised.
    window.setVisible(true);
}

void attachConsole()
{
#ifdef Q_OS_WIN
    win32::attachConsole();
#endif
}

void guardAccessibility()
{
    MaskedFieldAccessible::install();
#ifndef Q_OS_WIN
    guardAccessibilityBus();
#endif
}

} // namespace jorvex::host
