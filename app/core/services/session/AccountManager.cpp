/*
 * Keeps the saved accounts, the latest upserted first, and emits changed() after an edit.
 */
#include "core/services/session/AccountManager.h"

namespace jorvex {

namespace {

constexpr qsizetype maxAccounts = 8;

} // namespace

const Provider<AccountManager> accountManagerProvider{
    Lifetime::process, [] { return std::make_unique<AccountManager>(preferencesProvider()); }};

void AccountManager::upsert(const SavedAccount& account)
{
    if (account.uuid.isEmpty() || account.token.isEmpty())
        return;
    // Taking the old entry out first moves a known account to the front without a duplicate. With
    // eight saved, a ninth pushes out the last.
    accounts_.removeIf([&](const SavedAccount& saved) { return saved.uuid == account.uuid; });
    accounts_.prepend(account);
    accounts_.resize(std::min(accounts_.size(), maxAccounts));
    emit changed();
}

void AccountManager::replaceToken(const QString& previous, const QString& token)
{
    // Found by its old token, the account keeps its place; an unknown token changes nothing.
    const auto found = std::ranges::find(accounts_, previous, &SavedAccount::token);
    if (found == accounts_.end())
        return;
    found->token = token;
    emit changed();
}

void AccountManager::remove(const QString& uuid)
{
    if (accounts_.removeIf([&](const SavedAccount& saved) { return saved.uuid == uuid; }) > 0)
        emit changed();
}

void AccountManager::clearAll()
{
    accounts_.clear();
    preferences_.remove("saved_accounts_v1");
    emit changed();
}

} // namespace jorvex
