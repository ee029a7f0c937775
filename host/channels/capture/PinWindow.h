#pragma once

#include "host/channels/capture/OverlayWindow.h"

namespace jorvex::host {

/// A screenshot pinned to the desktop, pixel for pixel and centred on the pointer as far as the screen
/// allows. It can be dragged, and deletes itself on a double click, a right click or Esc.
class PinWindow : public OverlayWindow {
public:
    PinWindow(QImage picture, QObject& owner);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fitToScreenScale();

    QImage picture_;
    /// Where the pointer holds the window while it is dragged.
    QPoint grip_;
};

} // namespace jorvex::host
