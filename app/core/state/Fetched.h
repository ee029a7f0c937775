#pragma once

#include "core/async/RefreshLoop.h"

namespace jorvex {

class FetchedBase : public QObject {
    Q_OBJECT

signals:
    /// A fetch has ended, whether or not its value differs.
    void changed();
};

/// What one fetch that can fail yields: the value, or the reason why there is none.
template <class T>
struct Fetch {
    std::optional<T> value;
    QString failure;

    static Fetch failed(QString reason) { return {std::nullopt, std::move(reason)}; }
};

/// A value from the server that its readers share. It is fetched at once and again when invalidated, and
/// keeps its last value meanwhile. A fetch that fails keeps the last value too, and says so, so that a
/// reader can tell a value that could not be had from an empty one.
template <class T>
class Fetched : public FetchedBase {
public:
    /// For a fetch that cannot fail, or that stands in with a value of its own when it does.
    explicit Fetched(std::function<Task<T>()> fetch) : Fetched(Failable{}, [fetch] { return always(fetch); })
    {
    }

    struct Failable {};
    Fetched(Failable, std::function<Task<Fetch<T>>()> fetch) : fetch_(std::move(fetch)) { invalidate(); }

    const T& value() const { return value_; }
    /// True until the first fetch has ended.
    bool isLoading() const { return loading_; }
    /// Whether the last fetch that ended failed.
    bool hasFailed() const { return !failure_.isNull(); }
    /// Why it failed, as the server or the client said it; null when it did not.
    const QString& failure() const { return failure_; }
    void invalidate() { loop_.request(); }

    /// The value once no fetch is under way.
    Task<T> latest()
    {
        co_await loop_.idle();
        co_return value_;
    }

private:
    static Task<Fetch<T>> always(std::function<Task<T>()> fetch) { co_return Fetch<T>{co_await fetch(), {}}; }

    Task<> fetch()
    {
        auto fetched = co_await fetch_();
        if (fetched.value) {
            value_ = std::move(*fetched.value);
            failure_ = QString();
        } else {
            failure_ = fetched.failure.isNull() ? QStringLiteral("") : fetched.failure;
        }
        loading_ = false;
        emit changed();
    }

    std::function<Task<Fetch<T>>()> fetch_;
    T value_{};
    bool loading_ = true;
    QString failure_;
    RefreshLoop loop_{[this] { return fetch(); }};
};

} // namespace jorvex
