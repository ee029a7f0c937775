/*
 * Replaces those Freedesktop answers that an X server can improve, asking it over the connection
 * given at construction.
 */
#pragma once

#include "host/platform/x11/Freedesktop.h"

struct xcb_connection_t;

namespace jorvex::host {

/// A Linux desktop on an X server.
class X11Desktop : public Freedesktop {
public:
    explicit X11Desktop(xcb_connection_t* connection) : connection_(connection) {}

    void setDarkTitleBar(QWindow& window, bool dark) override;
    void beep() override;
    bool canCaptureScreen() const override;
    QList<QRect> windowFrames() const override;
    bool isDesktopAt(QWindow& window, QPoint point) const override;
    bool isLeftButtonDown() const override;
    bool isEscapeDown() const override;

private:
    // Borrowed: this class never closes it, so it must outlive the object.
    xcb_connection_t* connection_;
};

} // namespace jorvex::host
