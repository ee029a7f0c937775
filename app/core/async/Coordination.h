#pragma once

#include "core/async/Task.h"

#include <QHash>

namespace jorvex {

/// Tells an answer that is still wanted from one that a newer request has made stale.
class Generation {
public:
    using Ticket = quint64;

    /// Makes every earlier ticket stale.
    Ticket next() { return ++current_; }
    Ticket current() const { return current_; }
    bool isCurrent(Ticket ticket) const { return ticket == current_; }

private:
    Ticket current_ = 0;
};

/// Lets callers share the run in progress instead of starting another.
template <class T = void>
class SingleFlight {
public:
    Task<T> run(const std::function<Task<T>()>& start)
    {
        if (!isRunning())
            flight_ = start();
        return *flight_;
    }

    bool isRunning() const { return flight_ && !flight_->isDone(); }
    /// The next caller starts afresh, even while the present run goes on.
    void forget() { flight_.reset(); }

private:
    std::optional<Task<T>> flight_;
};

/// One SingleFlight per key, holding nothing for runs that have ended.
template <class Key, class T = void>
class KeyedSingleFlight {
public:
    Task<T> run(const Key& key, const std::function<Task<T>()>& start)
    {
        if (isRunning(key))
            return *flights_->constFind(key);
        const auto task = start();
        flights_->insert(key, task);
        task.whenDone([weak = std::weak_ptr(flights_), key] {
            const auto flights = weak.lock();
            if (flights && flights->contains(key) && flights->constFind(key)->isDone())
                flights->remove(key);
        });
        return task;
    }

    bool isRunning(const Key& key) const
    {
        return flights_->contains(key) && !flights_->constFind(key)->isDone();
    }
    void forget(const Key& key) { flights_->remove(key); }

private:
    std::shared_ptr<QHash<Key, Task<T>>> flights_ = std::make_shared<QHash<Key, Task<T>>>();
};

/// Lets coroutines take turns, in the order in which they asked:
///
///     const auto turn = co_await queue_.enter();   // held until the end of the scope
class SerialQueue {
public:
    using Turn = std::unique_ptr<Completer<>>;

    Task<Turn> enter();
    bool isIdle() const { return tail_.isDone(); }

private:
    Task<> tail_ = readyTask();
};

/// A request to stop, shared by all copies.
class CancelToken {
public:
    void cancel() const;
    bool isCancelled() const { return shared_->cancelled; }
    /// Calls back on cancellation, or at once if it has happened, unless the context is gone by then.
    void onCancel(const QObject* context, std::function<void()> callback) const;
    /// The same request: one is a copy of the other.
    bool operator==(const CancelToken&) const = default;

private:
    struct Shared {
        bool cancelled = false;
        std::vector<std::pair<QPointer<const QObject>, std::function<void()>>> callbacks;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

} // namespace jorvex
