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

void AppLifecycle::addQuitStep(const QObject* owner, QuitStep step)
{
    quitSteps_.push_back({owner, std::move(step)});
    connect(owner, &QObject::destroyed, this, [this, owner] {
        std::erase_if(quitSteps_, [owner](const OwnedStep& entry) { return entry.owner == owner; });
    });
}

std::vector<Task<>> AppLifecycle::startQuitSteps() const
{
    std::vector<Task<>> underWay;
    // A copy, since what a step starts may make a service that adds a step of its own.
    for (const auto& [owner, step] : std::vector(quitSteps_))
        if (auto work = step(); work && !work->isDone())
            underWay.push_back(std::move(*work));
    return underWay;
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
