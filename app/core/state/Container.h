#pragma once

#include "core/async/Task.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace jorvex {

enum class Lifetime {
    process,
    /// Destroyed when the signed-in user changes, so nothing it holds can cross accounts.
    account,
};

/// Owns every service. Each is made on first use by its Provider, and they go in the reverse order, so a
/// service never outlives what its constructor was given.
class Container : public QObject {
    Q_OBJECT

public:
    /// Becomes the current container. There is one per process, and a fresh one per test.
    Container();
    ~Container() override;

    /// The signed-in user's uuid; empty when nobody is signed in.
    const QString& accountId() const { return accountId_; }

    /// Destroys the account's pages and services and opens an empty scope for the user. It does so on the
    /// next turn of the event loop, where none of them can be on the stack, and the task ends right after.
    /// When `stillWanted` says no on that turn, nothing changes and the task yields false.
    [[nodiscard]] Task<bool> setAccount(QString accountId, std::function<bool()> stillWanted = {});
    /// Closes the account at once; only for the end of the program, where no turn follows.
    void closeAccountAtExit() { switchAccount({}); }

    using Factory = std::function<std::shared_ptr<void>()>;
    void* resolve(const void* key, Lifetime lifetime, const Factory& make);
    void* find(const void* key) const { return services_.value(key); }
    void replaceFactory(const void* key, Factory make);

signals:
    /// The account's services are about to go; whoever refers to them lets go now.
    void accountClosing();
    /// Follows accountClosing, for the keyed holders: they go after the pages and before the services.
    void holdersClosing();
    void accountChanged();

private:
    struct Entry {
        const void* key;
        Lifetime lifetime;
        std::shared_ptr<void> service;
    };

    void switchAccount(const QString& accountId);
    void closeAccount();
    void destroyAll(Lifetime lifetime);

    QString accountId_;
    std::vector<Entry> entries_;
    QHash<const void*, void*> services_;
    QHash<const void*, Factory> replacements_;
    std::vector<Lifetime> constructing_;
};

Container& appContainer();

/// The accessor of one service on the current container:
///
///     extern const Provider<ChatService> chatServiceProvider;                       // header
///     const Provider<ChatService> chatServiceProvider{Lifetime::account, [] {       // source
///         return std::make_unique<ChatService>(apiClientProvider());
///     }};
template <class T>
class Provider {
public:
    constexpr Provider(Lifetime lifetime, std::unique_ptr<T> (*make)()) : lifetime_(lifetime), make_(make) {}
    /// For a service that needs no collaborators.
    constexpr explicit Provider(Lifetime lifetime) : Provider(lifetime, [] { return std::make_unique<T>(); })
    {
    }

    T& operator()() const { return *static_cast<T*>(appContainer().resolve(this, lifetime_, make_)); }

    /// Makes the current container build the service another way; call it before the first use.
    void overrideWith(std::function<std::unique_ptr<T>()> make) const
    {
        appContainer().replaceFactory(this, std::move(make));
    }

private:
    Lifetime lifetime_;
    std::unique_ptr<T> (*make_)();
};

} // namespace jorvex
