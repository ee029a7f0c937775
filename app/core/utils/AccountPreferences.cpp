#include "core/utils/AccountPreferences.h"

#include <QRegularExpression>

namespace jorvex {

const Provider<AccountPreferences> accountPreferencesProvider{
    Lifetime::account,
    [] { return std::make_unique<AccountPreferences>(preferencesProvider(), appContainer().accountId()); }};

AccountPreferences::AccountPreferences(Preferences& preferences, QString accountId)
    : preferences_(preferences), accountId_(std::move(accountId))
{
}

QString AccountPreferences::scoped(const QString& key) const
{
    return "account/" + accountId_ + '/' + key;
}

void AccountPreferences::wipe(Preferences& preferences, const QString& accountId)
{
    if (accountId.trimmed().isEmpty())
        return;
    // The uuid as a whole part of the key, between separators, so that one id never matches inside another.
    const QRegularExpression own("(^|[./_])" + QRegularExpression::escape(accountId) + "($|[./_])");
    for (const auto& key : preferences.keys()) {
        if (key.startsWith("account/" + accountId + '/') || own.match(key).hasMatch())
            preferences.remove(key);
    }
}

} // namespace jorvex
