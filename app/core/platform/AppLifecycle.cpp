#include "core/platform/AppLifecycle.h"

namespace jorvex {

const Provider<AppLifecycle> appLifecycleProvider{Lifetime::process};

void AppLifecycle::follow(QWindow& window)
{
    window_ = &window;
    const auto update = [this] {
        if (!window_)
            return;
        if (!window_->isVisible() || window_->visibility() == QWindow::Minimized)
            setState(AppLifecycleState::hidden);
        else
            setState(window_->isActive() ? AppLifecycleState::resumed : AppLifecycleState::inactive);
    };
    connect(&window, &QWindow::activeChanged, this, update);
    connect(&window, &QWindow::visibilityChanged, this, update);
}

void AppLifecycle::markFrameShown()
{
    if (!std::exchange(frameShown_, true))
        emit firstFrameShown();
}

void AppLifecycle::setState(AppLifecycleState state)
{
    if (std::exchange(state_, state) == state)
        return;
    emit stateChanged(state);
    if (state == AppLifecycleState::resumed)
        emit resumed();
}

} // namespace jorvex
