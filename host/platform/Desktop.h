#pragma once

#include <QList>
#include <QObject>
#include <QRect>

#include <memory>
#include <optional>

class QWindow;

namespace jorvex::host {

/// What the host needs of the desktop environment beyond portable Qt. Coordinates are physical pixels of
/// the virtual screen.
class Desktop : public QObject {
    Q_OBJECT

public:
    /// The one for the window system that the application runs on.
    static std::unique_ptr<Desktop> create();

    /// None when the user has made no choice between light and dark.
    virtual std::optional<bool> prefersDark() const = 0;
    virtual void setDarkTitleBar(QWindow& window, bool dark) = 0;
    /// Puts the unread dot on the window's taskbar button, or takes it off.
    virtual void setUnreadOverlay(QWindow& window, bool shown) = 0;
    virtual void beep() = 0;

    virtual bool canCaptureScreen() const = 0;
    /// Hides the window with no fade-out that a screenshot could catch, until showAgain().
    virtual void hideAtOnce(QWindow& window);
    virtual void showAgain(QWindow& window);
    /// The frames of the windows that the user can see and click, topmost first, without the desktop.
    virtual QList<QRect> windowFrames() const = 0;
    /// Whether the desktop's background shows at a point, given relative to the window's client area.
    virtual bool isDesktopAt(QWindow& window, QPoint point) const = 0;

    /// These two ask the device, whatever events have been delivered so far.
    virtual bool isLeftButtonDown() const = 0;
    virtual bool isEscapeDown() const = 0;

    /// Whether another program holds the clipboard open.
    virtual bool isClipboardBusy() const = 0;
    /// Whether the path names an ordinary file, not a link, on a built-in disk: one that reads at once.
    virtual bool isPlainLocalFile(const QString& path) const = 0;

signals:
    void themeChanged();
    /// The taskbar has made a new button for the window, without any overlay.
    void taskbarButtonCreated();
};

/// Makes the standard streams visible where a windowed program starts without a console.
void attachConsole();
/// Keeps malformed or unusual requests of accessibility clients, such as screen readers, from reaching
/// parts of the toolkit that cannot take them.
void guardAccessibility();

} // namespace jorvex::host
