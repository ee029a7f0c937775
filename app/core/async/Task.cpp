#include "core/async/Task.h"

#include <QCoreApplication>

namespace jorvex {
namespace detail {
namespace {

/// Owns a waiting coroutine, which is either resumed once or destroyed.
class Suspension {
public:
    Suspension(std::coroutine_handle<> handle, const QObject* owner) : handle_(handle)
    {
        if (owner)
            ownerGone_ = QObject::connect(owner, &QObject::destroyed, [this] { destroy(); });
    }
    ~Suspension() { destroy(); }
    Q_DISABLE_COPY_MOVE(Suspension)

    void resume()
    {
        if (const auto handle = release())
            handle.resume();
    }

private:
    void destroy()
    {
        if (const auto handle = release())
            handle.destroy();
    }

    std::coroutine_handle<> release()
    {
        QObject::disconnect(ownerGone_);
        return std::exchange(handle_, nullptr);
    }

    std::coroutine_handle<> handle_;
    QMetaObject::Connection ownerGone_;
};

} // namespace

Outcome::~Outcome()
{
    if (!error_ || observed_)
        return;
    try {
        std::rethrow_exception(error_);
    } catch (const TaskAbandoned&) {
    } catch (const std::exception& error) {
        qCritical("[Uncaught] %s", error.what());
    } catch (...) {
        qCritical("[Uncaught] unknown error");
    }
}

void Outcome::whenSettled(std::function<void()> waiter)
{
    if (settled_)
        waiter();
    else
        waiters_.push_back(std::move(waiter));
}

void Outcome::rethrowFailure()
{
    observed_ = true;
    if (error_)
        std::rethrow_exception(error_);
}

void Outcome::settleNow()
{
    settled_ = true;
    for (const auto& waiter : std::exchange(waiters_, {}))
        waiter();
}

void Outcome::settleLater()
{
    settled_ = true;
    for (auto& waiter : std::exchange(waiters_, {})) {
        if (auto* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, std::move(waiter), Qt::QueuedConnection);
    }
}

void Outcome::abandon()
{
    if (settled_)
        return;
    fail(std::make_exception_ptr(TaskAbandoned{}));
    settleLater();
}

PromiseBase::PromiseBase(std::shared_ptr<Outcome> outcome, const QObject* owner)
    : outcome_(std::move(outcome)), owner_(owner), hasOwner_(owner != nullptr)
{
}

PromiseBase::~PromiseBase()
{
    if (finished_)
        outcome_->settleNow();
    else
        outcome_->abandon();
}

std::suspend_never PromiseBase::final_suspend() noexcept
{
    finished_ = true;
    return {};
}

void PromiseBase::suspendOn(Outcome& awaited, std::coroutine_handle<> self)
{
    // Nothing has failed yet, but this counts as looking: a failure whose handler goes with its owner
    // meanwhile is not one that nobody thought of.
    awaited.rethrowFailure();
    // The owner went while this coroutine was running, which is the one time it cannot be destroyed.
    if (hasOwner_ && !owner_) {
        self.destroy();
        return;
    }
    awaited.whenSettled([suspension = std::make_shared<Suspension>(self, owner_)] { suspension->resume(); });
}

} // namespace detail

Task<> readyTask()
{
    co_return;
}

} // namespace jorvex
