#pragma once

#include "host/platform/Desktop.h"

#include <QDBusVariant>

namespace jorvex::host {

/// What every Linux desktop offers. Without X11 a program learns nothing of other programs' windows.
class Freedesktop : public Desktop {
    Q_OBJECT

public:
    Freedesktop();

    std::optional<bool> prefersDark() const override { return prefersDark_; }
    void setDarkTitleBar(QWindow&, bool) override {}
    /// Taskbars show the window's icon, so the dot is drawn onto that.
    void setUnreadOverlay(QWindow& window, bool shown) override;
    void beep() override {}
    bool canCaptureScreen() const override { return false; }
    QList<QRect> windowFrames() const override { return {}; }
    bool isDesktopAt(QWindow&, QPoint) const override { return false; }
    bool isLeftButtonDown() const override;
    bool isEscapeDown() const override { return false; }
    bool isClipboardBusy() const override { return false; }
    bool isPlainLocalFile(const QString& path) const override;

private slots:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    std::optional<bool> prefersDark_;
};

} // namespace jorvex::host
