/*
 * Resolves services by key, running a factory on the first request and handing out the same
 * pointer afterwards. A finished service is entered both in a hash for lookup and in a list whose
 * order drives destruction. Changing the account announces the closing, destroys the account's
 * entries, and only then announces the new id.
 */
#include "core/state/Container.h"

#include "core/async/Await.h"

#include <QScopeGuard>

#include <algorithm>

namespace jorvex {
namespace {

Container* current = nullptr;

} // namespace

Container::Container()
{
    Q_ASSERT_X(!current, "Container", "there is one container at a time");
    current = this;
}

Container::~Container()
{
    // Account services go first, as they may use those of the process. The current pointer is
    // cleared last, so destructors can still call appContainer.
    closeAccount();
    destroyAll(Lifetime::process);
    current = nullptr;
}

Task<bool> Container::setAccount(QString accountId, std::function<bool()> stillWanted)
{
    co_await nextTurn();
    if (stillWanted && !stillWanted())
        co_return false;
    switchAccount(accountId);
    co_return true;
}

void Container::switchAccount(const QString& accountId)
{
    if (accountId == accountId_)
        return;
    closeAccount();
    // Set after closing, so slots and destructors that run during the close still read the old id.
    accountId_ = accountId;
    emit accountChanged();
}

void* Container::resolve(const void* key, Lifetime lifetime, const Factory& make)
{
    // Precedes the lookup, so the mistake is fatal even when the account's service already exists.
    if (lifetime == Lifetime::account && !constructing_.empty() && constructing_.back() == Lifetime::process)
        qFatal("[Container] A service of the process cannot be built from a service of the account");
    if (auto* service = find(key))
        return service;

    constructing_.push_back(lifetime);
    const auto done = qScopeGuard([this] { constructing_.pop_back(); });
    // A service is registered only once its factory returns, so a circle never finds itself and
    // would recurse until the stack overflows.
    if (constructing_.size() > 64)
        qFatal("[Container] Services depend on each other in a circle");
    auto service = replacements_.value(key, make)();
    services_.insert(key, service.get());
    return entries_.emplace_back(key, lifetime, std::move(service)).service.get();
}

void Container::replaceFactory(const void* key, Factory make)
{
    Q_ASSERT_X(!find(key), "Provider::overrideWith", "the service exists already");
    replacements_.insert(key, std::move(make));
}

void Container::closeAccount()
{
    emit accountClosing();
    emit holdersClosing();
    destroyAll(Lifetime::account);
}

void Container::destroyAll(Lifetime lifetime)
{
    // One at a time: a destructor may still look up the services that were made before its own.
    for (;;) {
        const auto last = std::ranges::find(entries_.rbegin(), entries_.rend(), lifetime, &Entry::lifetime);
        if (last == entries_.rend())
            return;
        const auto entry = std::move(*last);
        // A reverse iterator's base lies one past its element: for the second of three entries,
        // base is index 2, and stepping on once gives index 1, the entry itself. The service dies
        // at the end of this pass, when neither collection lists it.
        entries_.erase(std::next(last).base());
        services_.remove(entry.key);
    }
}

Container& appContainer()
{
    Q_ASSERT_X(current, "appContainer", "no container exists");
    return *current;
}

} // namespace jorvex
