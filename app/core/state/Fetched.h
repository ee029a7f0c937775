#pragma once

#include "core/async/RefreshLoop.h"

namespace jorvex {

class FetchedBase : public QObject {
    Q_OBJECT

signals:
    /// A fetch has ended, whether or not its value differs.
    void changed();
};

/// A value from the server that its readers share. It is fetched at once and again when invalidated, and
/// keeps its last value meanwhile.
template <class T>
class Fetched : public FetchedBase {
public:
    explicit Fetched(std::function<Task<T>()> fetch) : fetch_(std::move(fetch)) { invalidate(); }

    const T& value() const { return value_; }
    /// True until the first fetch has ended.
    bool isLoading() const { return loading_; }
    void invalidate() { loop_.request(); }

    /// The value once no fetch is under way.
    Task<T> latest()
    {
        co_await loop_.idle();
        co_return value_;
    }

private:
    Task<> fetch()
    {
        value_ = co_await fetch_();
        loading_ = false;
        emit changed();
    }

    std::function<Task<T>()> fetch_;
    T value_{};
    bool loading_ = true;
    RefreshLoop loop_{[this] { return fetch(); }};
};

} // namespace jorvex
