/*
 * Turns the main window's Qt signals into one lifecycle state and lets a quit wait for unfinished
 * work. The window's changes go through setState, which reports real changes alone. For a quit,
 * finishBeforeQuit starts the registered steps and waits for them up to quitLimit, then waits
 * without a limit of its own for the work that holdQuitFor has gathered.
 */
#include "core/platform/AppLifecycle.h"

#include "core/async/Await.h"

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
    // Without this a step could run after its owner is gone. The pointer is merely compared here,
    // not followed.
    connect(owner, &QObject::destroyed, this, [this, owner] {
        std::erase_if(quitSteps_, [owner](const OwnedStep& entry) { return entry.owner == owner; });
    });
}

Task<bool> AppLifecycle::finishQuitSteps()
{
    std::vector<Task<>> underWay;
    // A copy, since what a step starts may make a service that adds a step of its own.
    for (const auto& [owner, step] : std::vector(quitSteps_))
        if (auto work = step(); work && !work->isDone())
            underWay.push_back(std::move(*work));
    if (underWay.empty())
        co_return true;
    const Completer<> all;
    // The full count is set before the first callback is attached, so a task that ends early
    // cannot complete the whole: with three tasks it goes 3, 2, 1, 0.
    const auto left = std::make_shared<std::size_t>(underWay.size());
    for (const auto& task : underWay)
        task.whenDone([all, left] {
            if (--*left == 0)
                all.complete();
        });
    co_return co_await withDeadline(quitLimit, all.task());
}

void AppLifecycle::holdQuitFor(Task<> work)
{
    std::erase_if(held_, [](const Task<>& task) { return task.isDone(); });
    if (!work.isDone())
        held_.push_back(std::move(work));
}

Task<bool> AppLifecycle::finishBeforeQuit()
{
    const bool inTime = co_await finishQuitSteps();
    // What a held task starts may hold more.
    while (!held_.empty()) {
        // A copy, because holdQuitFor may change the vector during the wait and leave a reference
        // dangling.
        auto work = held_.front();
        try {
            co_await work;
        } catch (...) {
            // Its failure is its owner's to tell; the quit goes on.
        }
        // Removes the task just awaited, failed or not; otherwise the loop would not end.
        std::erase_if(held_, [](const Task<>& task) { return task.isDone(); });
    }
    co_return inTime;
}

void AppLifecycle::setState(AppLifecycleState state)
{
    // The new state is stored before the signals go out, so a slot that asks for it sees the new
    // one.
    if (std::exchange(state_, state) == state)
        return;
    emit stateChanged(state);
    if (state == AppLifecycleState::resumed)
        emit resumed();
}

} // namespace jorvex
