#include "host/platform/Desktop.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef Q_OS_WIN
#include "host/platform/WindowsDesktop.h"
#include "host/platform/windows/Win32Shell.h"
#else
#include "host/platform/x11/X11Desktop.h"
#endif

namespace jorvex::host {

std::unique_ptr<Desktop> Desktop::create()
{
#ifdef Q_OS_WIN
    return std::make_unique<WindowsDesktop>();
#else
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return std::make_unique<X11Desktop>(x11->connection());
    return std::make_unique<Freedesktop>();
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

} // namespace jorvex::host
