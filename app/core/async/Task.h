#pragma once

#include <QObject>
#include <QPointer>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace jorvex {

/// Thrown into whoever awaits a task that can no longer finish because its owner is gone. It is no
/// std::exception, so it unwinds the awaiting task past ordinary handlers and is not logged.
struct TaskAbandoned {};

template <class T = void>
class Task;

namespace detail {

/// What a task's producer and its awaiters share.
class Outcome {
public:
    ~Outcome();

    bool isSettled() const { return settled_; }
    void whenSettled(std::function<void()> waiter);
    void fail(std::exception_ptr error) { error_ = std::move(error); }
    void rethrowFailure();

    /// Wakes the waiters now. Only for a coroutine's end, which has nothing but the event loop below it.
    void settleNow();
    /// Wakes the waiters from the event loop, so that none runs inside a destructor or a signal.
    void settleLater();
    void abandon();

private:
    std::vector<std::function<void()>> waiters_;
    std::exception_ptr error_;
    bool settled_ = false;
    bool observed_ = false;
};

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
struct OutcomeOf : Outcome {
    std::optional<Stored<T>> value;
};

/// The part of a promise that ties a coroutine to its owner.
class PromiseBase {
public:
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept;
    void unhandled_exception() { outcome_->fail(std::current_exception()); }
    void suspendOn(Outcome& awaited, std::coroutine_handle<> self);

protected:
    PromiseBase(std::shared_ptr<Outcome> outcome, const QObject* owner);
    ~PromiseBase();

    std::shared_ptr<Outcome> outcome_;

private:
    QPointer<const QObject> owner_;
    bool hasOwner_;
    bool finished_ = false;
};

template <class First, class... Rest>
const QObject* ownerAmong(First& first, Rest&...)
{
    if constexpr (std::is_convertible_v<First*, const QObject*>)
        return &first;
    else if constexpr (std::is_convertible_v<First, const QObject*>)
        return first;
    else
        return nullptr;
}

inline const QObject* ownerAmong()
{
    return nullptr;
}

template <class T>
class PromiseOf : public PromiseBase {
public:
    explicit PromiseOf(auto&... parameters)
        : PromiseBase(std::make_shared<OutcomeOf<T>>(), ownerAmong(parameters...))
    {
    }

    Task<T> get_return_object() { return Task<T>(std::static_pointer_cast<OutcomeOf<T>>(outcome_)); }
};

template <class T>
struct Promise : PromiseOf<T> {
    using PromiseOf<T>::PromiseOf;
    void return_value(T value)
    {
        static_cast<OutcomeOf<T>&>(*this->outcome_).value.emplace(std::move(value));
    }
};

template <>
struct Promise<void> : PromiseOf<void> {
    using PromiseOf::PromiseOf;
    void return_void() {}
};

template <class... Parameters>
constexpr bool parametersOutliveSuspension = true;

template <class First, class... Rest>
constexpr bool parametersOutliveSuspension<First, Rest...> = (!std::is_reference_v<Rest> && ...);

template <class First, class... Rest>
constexpr bool parametersOutliveSuspension<First&, Rest...> =
    (std::is_base_of_v<QObject, First> || std::is_empty_v<First>) && (!std::is_reference_v<Rest> && ...);

} // namespace detail

/// The result of a coroutine, or of a Completer. A coroutine starts at once and runs on whether or not
/// its Task is kept; copies of a Task share one result, so any number of coroutines may await it.
///
/// A coroutine whose first parameter (`this`, for a member) is a QObject belongs to that object: when
/// the object goes, the coroutine is destroyed where it waits and is never resumed. No destructor of a
/// local may therefore touch the owner. Tasks live on the UI thread.
template <class T>
class Task {
public:
    explicit Task(std::shared_ptr<detail::OutcomeOf<T>> outcome) : outcome_(std::move(outcome)) {}

    bool isDone() const { return outcome_->isSettled(); }

    /// The value of a finished task; throws what the task threw.
    T result() const
    {
        Q_ASSERT(isDone());
        outcome_->rethrowFailure();
        if constexpr (std::is_copy_constructible_v<T>)
            return *outcome_->value;
        else if constexpr (!std::is_void_v<T>)
            return std::move(*outcome_->value);
    }

    /// Calls back when the task has ended in any way; at once if it already has.
    void whenDone(std::function<void()> callback) const { outcome_->whenSettled(std::move(callback)); }

    bool await_ready() const { return isDone(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> awaiting) const
    {
        awaiting.promise().suspendOn(*outcome_, awaiting);
    }
    T await_resume() const { return result(); }

private:
    std::shared_ptr<detail::OutcomeOf<T>> outcome_;
};

/// Turns a callback into a Task. Copies share one result and the first completion counts; when the last
/// copy goes without one, the task is abandoned.
template <class T = void>
class Completer {
public:
    Task<T> task() const { return Task<T>(shared_->outcome); }
    bool isCompleted() const { return shared_->outcome->isSettled(); }

    void complete(detail::Stored<T> value = {}) const
    {
        if (isCompleted())
            return;
        shared_->outcome->value.emplace(std::move(value));
        shared_->outcome->settleLater();
    }

    void fail(std::exception_ptr error) const
    {
        if (isCompleted())
            return;
        shared_->outcome->fail(std::move(error));
        shared_->outcome->settleLater();
    }

private:
    struct Shared {
        ~Shared() { outcome->abandon(); }
        std::shared_ptr<detail::OutcomeOf<T>> outcome = std::make_shared<detail::OutcomeOf<T>>();
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

/// A task that has already finished.
template <class T>
Task<T> readyTask(T value)
{
    co_return value;
}

Task<> readyTask();

} // namespace jorvex

template <class T, class... Parameters>
struct std::coroutine_traits<jorvex::Task<T>, Parameters...> {
    static_assert(jorvex::detail::parametersOutliveSuspension<Parameters...>,
                  "A coroutine takes its parameters by value, and is a member only of a QObject "
                  "(a capturing lambda is never a coroutine).");
    using promise_type = jorvex::detail::Promise<T>;
};
