#pragma once

#include "core/state/Container.h"

#include <QPointer>
#include <QWindow>

namespace jorvex {

enum class AppLifecycleState {
    /// The main window is active.
    resumed,
    /// It is visible without the focus.
    inactive,
    /// It is minimised or hidden.
    hidden,
};

/// The main window, and whether the user is looking at it.
class AppLifecycle : public QObject {
    Q_OBJECT

public:
    /// Follows the window from now on. Without one the state stays as set, at first resumed.
    void follow(QWindow& window);
    QWindow* window() const { return window_; }

    AppLifecycleState state() const { return state_; }
    void setState(AppLifecycleState state);

    /// Whether the window has drawn its first frame; without a window there is none to wait for.
    bool frameShown() const { return frameShown_ || !window_; }
    void markFrameShown();

signals:
    void stateChanged(AppLifecycleState state);
    void resumed();
    void firstFrameShown();

private:
    QPointer<QWindow> window_;
    bool frameShown_ = false;
    AppLifecycleState state_ = AppLifecycleState::resumed;
};

extern const Provider<AppLifecycle> appLifecycleProvider;

} // namespace jorvex
