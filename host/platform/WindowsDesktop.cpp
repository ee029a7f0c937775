/*
 * Answers the host's questions about the Windows desktop by passing them to the win32 functions,
 * turning Qt windows, points, rectangles and paths into plain values on the way. Window messages
 * travel in the other direction: the filter that the constructor installs turns the ones it knows
 * into Qt signals.
 */
#include "host/platform/WindowsDesktop.h"

#include "host/platform/windows/Win32Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QWindow>

namespace jorvex::host {

WindowsDesktop::WindowsDesktop()
{
    // The application object must exist by now, as instance() is null before it does.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

std::optional<bool> WindowsDesktop::prefersDark() const
{
    return win32::appsUseDarkTheme();
}

void WindowsDesktop::setDarkTitleBar(QWindow& window, bool dark)
{
    win32::setDarkTitleBar(window.winId(), dark);
}

void WindowsDesktop::setUnreadOverlay(QWindow& window, bool shown)
{
    win32::updateUnreadOverlay(window.winId(), shown);
}

void WindowsDesktop::beep()
{
    win32::beep();
}

void WindowsDesktop::hideAtOnce(QWindow& window)
{
    // Transitions go off before the window hides, or it would still fade out.
    win32::setTransitionsDisabled(window.winId(), true);
    Desktop::hideAtOnce(window);
}

void WindowsDesktop::showAgain(QWindow& window)
{
    // The reverse order: the window comes back while transitions are still off, and only then are
    // they allowed again.
    Desktop::showAgain(window);
    win32::setTransitionsDisabled(window.winId(), false);
}

QList<QRect> WindowsDesktop::windowFrames() const
{
    QList<QRect> frames;
    for (const auto& frame : win32::windowFrames())
        frames.append({frame.x, frame.y, frame.width, frame.height});
    return frames;
}

bool WindowsDesktop::isDesktopAt(QWindow& window, QPoint point) const
{
    return win32::isDesktopAt(window.winId(), point.x(), point.y());
}

bool WindowsDesktop::isLeftButtonDown() const
{
    return win32::isLeftButtonDown();
}

bool WindowsDesktop::isEscapeDown() const
{
    return win32::isEscapeDown();
}

bool WindowsDesktop::isClipboardBusy() const
{
    return win32::isClipboardBusy();
}

bool WindowsDesktop::isPlainLocalFile(const QString& path) const
{
    // The check expects a backslash after the drive, so C:/a/b.txt has to become C:\a\b.txt first.
    return win32::isPlainLocalFile(QDir::toNativeSeparators(path).toStdWString());
}

bool WindowsDesktop::nativeEventFilter(const QByteArray&, void* message, qintptr*)
{
    switch (win32::shellEventOf(message)) {
    case win32::ShellEvent::themeChanged:
        emit themeChanged();
        break;
    case win32::ShellEvent::taskbarButtonCreated:
        emit taskbarButtonCreated();
        break;
    case win32::ShellEvent::none:
        break;
    }
    // False lets Qt handle the message as well; true would swallow it.
    return false;
}

} // namespace jorvex::host
