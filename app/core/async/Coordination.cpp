/*
 * Chains each turn on the task of the one before it, and empties the list of cancellation
 * callbacks before running them.
 */
#include "core/async/Coordination.h"

namespace jorvex {
namespace {

Task<SerialQueue::Turn> afterwards(Task<> previous, SerialQueue::Turn turn)
{
    try {
        co_await previous;
    } catch (const TaskAbandoned&) {
        // A turn ends by being dropped, however its holder ends.
    }
    co_return std::move(turn);
}

} // namespace

Task<SerialQueue::Turn> SerialQueue::enter()
{
    auto turn = std::make_unique<Completer<>>();
    // The tail moves on before anything waits, so the next caller queues behind this turn rather
    // than beside it.
    auto previous = std::exchange(tail_, turn->task());
    return afterwards(std::move(previous), std::move(turn));
}

void CancelToken::cancel() const
{
    shared_->cancelled = true;
    // The list is taken out first, so a callback that cancels again finds it empty.
    for (const auto& [context, callback] : std::exchange(shared_->callbacks, {})) {
        if (context)
            callback();
    }
}

void CancelToken::onCancel(const QObject* context, std::function<void()> callback) const
{
    if (isCancelled()) {
        callback();
        return;
    }
    std::erase_if(shared_->callbacks, [](const auto& entry) { return !entry.first; });
    shared_->callbacks.emplace_back(context, std::move(callback));
}

} // namespace jorvex
