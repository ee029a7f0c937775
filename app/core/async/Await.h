#pragma once

#include "core/async/Clock.h"
#include "core/async/Task.h"

class QNetworkReply;
class QThreadPool;

namespace jorvex {

Task<> delay(Duration wait);

/// Resumes from the event loop, with none of the caller's frames on the stack.
Task<> nextTurn();

/// The next emission of a signal; abandoned if the sender goes first.
template <class Sender, class Signal>
Task<> signalled(const Sender* sender, Signal signal)
{
    Completer<> completer;
    QObject::connect(sender, signal, sender, [completer] { completer.complete(); }, Qt::SingleShotConnection);
    return completer.task();
}

/// The end of a network reply, whether it succeeded or not.
Task<> finished(QNetworkReply* reply);

namespace detail {
Task<bool> raceDeadline(Duration limit, const std::function<void(std::function<void()>)>& subscribe);
void runOnPool(QThreadPool* pool, std::function<void()> work, std::function<void()> done);
} // namespace detail

/// The task's value, or nothing when the limit passes first. The task itself is not stopped.
template <class T>
Task<std::optional<T>> withDeadline(Duration limit, Task<T> task)
{
    if (!co_await detail::raceDeadline(limit, [&](auto done) { task.whenDone(std::move(done)); }))
        co_return std::nullopt;
    co_return task.result();
}

/// Whether the task ended within the limit.
Task<bool> withDeadline(Duration limit, Task<> task);

/// Runs work on the thread pool and yields its result, or its exception, on the UI thread. The work may
/// outlive whoever awaits it, so it captures by value and never captures `this`. Without a pool of
/// its own it uses the application's.
template <class Work, class T = std::invoke_result_t<Work&>>
Task<T> inBackground(Work work, QThreadPool* pool = nullptr)
{
    struct Job {
        Work work;
        std::optional<detail::Stored<T>> value;
        std::exception_ptr error;
    };
    const auto job = std::make_shared<Job>(Job{std::move(work)});
    Completer<T> completer;
    detail::runOnPool(
        pool,
        [job = job.get()] {
            try {
                if constexpr (std::is_void_v<T>) {
                    job->work();
                    job->value.emplace();
                } else {
                    job->value.emplace(job->work());
                }
            } catch (...) {
                job->error = std::current_exception();
            }
        },
        [job, completer] {
            job->error ? completer.fail(job->error) : completer.complete(std::move(*job->value));
        });
    return completer.task();
}

} // namespace jorvex
