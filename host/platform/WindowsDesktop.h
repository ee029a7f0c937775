/*
 * Declares the desktop interface as Windows fulfils it, together with a filter on the
 * application's native messages from which the theme and taskbar signals arise. An application
 * object has to exist before one of these is made, as the constructor registers the filter with
 * it.
 */
#pragma once

#include "host/platform/Desktop.h"

#include <QAbstractNativeEventFilter>

namespace jorvex::host {

/// The Windows desktop: translates between Qt and the Qt-free calls in windows/.
class WindowsDesktop : public Desktop, private QAbstractNativeEventFilter {
public:
    WindowsDesktop();

    std::optional<bool> prefersDark() const override;
    void setDarkTitleBar(QWindow& window, bool dark) override;
    void setUnreadOverlay(QWindow& window, bool shown) override;
    void beep() override;
    bool canCaptureScreen() const override { return true; }
    void hideAtOnce(QWindow& window) override;
    void showAgain(QWindow& window) override;
    QList<QRect> windowFrames() const override;
    bool isDesktopAt(QWindow& window, QPoint point) const override;
    bool isLeftButtonDown() const override;
    bool isEscapeDown() const override;
    bool isClipboardBusy() const override;
    bool isPlainLocalFile(const QString& path) const override;

private:
    // Qt calls this through the filter base, so it can stay private.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;
};

} // namespace jorvex::host
