#pragma once

#include "core/async/Clock.h"
#include "core/async/Task.h"
#include "core/state/Container.h"

#include <QPointer>
#include <QWindow>

#include <optional>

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

    /// What must be done before the application ends or its account signs out, as leaving a meeting or
    /// ending a call: the step starts that work and yields it, or nothing when there is none. It goes with
    /// its owner.
    using QuitStep = std::function<std::optional<Task<>>()>;
    void addQuitStep(const QObject* owner, QuitStep step);
    /// How long the work of the steps is waited for, so that a server that does not answer holds nothing.
    static constexpr Duration quitLimit = 3s;
    /// Starts every step and waits for the work under way, `quitLimit` at most; tells whether all of it ended
    /// in time. With nothing under way it is done as it returns.
    Task<bool> finishQuitSteps();
    /// Work that has begun and that the application must see through before it ends, such as a sign-out,
    /// which bounds its own waits: the quit waits for all of it, however long the quit steps may take.
    void holdQuitFor(Task<> work);
    /// The quit steps, within their limit, and then the work held.
    Task<bool> finishBeforeQuit();

signals:
    void stateChanged(AppLifecycleState state);
    void resumed();
    void firstFrameShown();

private:
    struct OwnedStep {
        const QObject* owner;
        QuitStep step;
    };

    QPointer<QWindow> window_;
    std::vector<OwnedStep> quitSteps_;
    std::vector<Task<>> held_;
    bool frameShown_ = false;
    AppLifecycleState state_ = AppLifecycleState::resumed;
};

extern const Provider<AppLifecycle> appLifecycleProvider;

} // namespace jorvex
