#pragma once

#include "host/channels/capture/RegionSelection.h"
#include "host/channels/capture/Snapshot.h"
#include "host/platform/Desktop.h"

#include <QTimer>

class QMouseEvent;

namespace jorvex::host {

class OverlayWindow;
class PickerWindow;

/// One run of the region picker. It ends with exactly one of its signals, when its windows are gone and the
/// main window is back. Destroyed before that, it restores nothing.
class RegionPicker : public QObject {
    Q_OBJECT

public:
    RegionPicker(QWindow& mainWindow, Desktop& desktop, QObject* parent);

    void start(bool hideWindow);

signals:
    void picked(const QImage& region);
    void cancelled();
    void failed();

private:
    bool eventFilter(QObject* window, QEvent* event) override;

    void hideMainWindow();
    void freezeScreen();
    void onMouse(const QWindow& window, const QMouseEvent& event);
    void onFocusWindowChanged(QWindow* window);
    void finish();
    void cancel();
    void fail();
    void close();

    QWindow& mainWindow_;
    Desktop& desktop_;
    QTimer hidingDelay_;
    /// Takes the input between the main window's hiding and the snapshot.
    OverlayWindow* inputTrap_ = nullptr;
    QList<PickerWindow*> windows_;
    Snapshot snapshot_;
    /// None until the screen is frozen.
    std::optional<RegionSelection> selection_;
    bool mainWindowHidden_ = false;
    bool hadFocus_ = false;
};

} // namespace jorvex::host
