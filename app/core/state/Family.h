#pragma once

#include "core/async/Clock.h"
#include "core/state/Container.h"

#include <QPointer>

#include <map>

namespace jorvex {

/// Keeps a keyed holder alive. It is empty once the account that owned the holder has closed.
template <class T>
class Lease {
public:
    Lease() = default;
    Lease(T* holder, std::shared_ptr<void> claim) : holder_(holder), claim_(std::move(claim)) {}

    T* get() const { return holder_; }
    T* operator->() const { return holder_; }
    T& operator*() const { return *holder_; }
    explicit operator bool() const { return !holder_.isNull(); }

private:
    QPointer<T> holder_;
    std::shared_ptr<void> claim_;
};

namespace detail {

/// The living holders of one Family.
class Holders : public QObject {
public:
    explicit Holders(Duration grace);

    using Factory = std::function<std::unique_ptr<QObject>()>;
    std::pair<QObject*, std::shared_ptr<void>> lease(const QString& key, const Factory& make);
    QObject* find(const QString& key) const;
    QStringList keys() const;

private:
    struct Slot {
        std::unique_ptr<QObject> holder;
        std::weak_ptr<void> claim;
        Timer expiry;
    };

    void release(const QString& key);

    Duration grace_;
    std::map<QString, Slot> slots_;
};

} // namespace detail

/// The accessor of holders that exist once per key (a conversation's messages, a chat's members). A
/// holder is a QObject of the account; it goes when its last Lease and the grace period have ended.
template <class T>
class Family {
public:
    constexpr Family(Duration grace, std::unique_ptr<T> (*make)(const QString& key))
        : grace_(grace), make_(make)
    {
    }

    Lease<T> operator()(const QString& key) const
    {
        auto [holder, claim] = holders().lease(key, [&] { return make_(key); });
        return {static_cast<T*>(holder), std::move(claim)};
    }

    /// The holder for a key if it is alive; this neither creates nor keeps it.
    T* find(const QString& key) const { return static_cast<T*>(holders().find(key)); }
    QStringList liveKeys() const { return holders().keys(); }

private:
    detail::Holders& holders() const
    {
        return *static_cast<detail::Holders*>(appContainer().resolve(
            this, Lifetime::account, [this] { return std::make_shared<detail::Holders>(grace_); }));
    }

    Duration grace_;
    std::unique_ptr<T> (*make_)(const QString& key);
};

} // namespace jorvex
