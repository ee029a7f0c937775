#pragma once

#include "core/utils/Preferences.h"

namespace jorvex {

/// One account's preferences on this device. Its entries lie under "account/<uuid>/", so another account on
/// this computer starts from the defaults and removing an account removes its entries alone.
class AccountPreferences {
public:
    AccountPreferences(Preferences& preferences, QString accountId);

    const QString& accountId() const { return accountId_; }

    std::optional<QString> string(const QString& key) const { return preferences_.string(scoped(key)); }
    std::optional<bool> boolean(const QString& key) const { return preferences_.boolean(scoped(key)); }
    std::optional<qint64> integer(const QString& key) const { return preferences_.integer(scoped(key)); }
    std::optional<double> number(const QString& key) const { return preferences_.number(scoped(key)); }
    std::optional<QStringList> strings(const QString& key) const { return preferences_.strings(scoped(key)); }
    QJsonValue json(const QString& key) const { return preferences_.json(scoped(key)); }
    bool contains(const QString& key) const { return preferences_.contains(scoped(key)); }

    void setString(const QString& key, const QString& value) { preferences_.setString(scoped(key), value); }
    void setBoolean(const QString& key, bool value) { preferences_.setBoolean(scoped(key), value); }
    void setInteger(const QString& key, qint64 value) { preferences_.setInteger(scoped(key), value); }
    void setNumber(const QString& key, double value) { preferences_.setNumber(scoped(key), value); }
    void setStrings(const QString& key, const QStringList& values)
    {
        preferences_.setStrings(scoped(key), values);
    }
    void setJson(const QString& key, const QJsonValue& value) { preferences_.setJson(scoped(key), value); }
    void remove(const QString& key) { preferences_.remove(scoped(key)); }

    [[nodiscard]] bool commit() { return preferences_.commit(); }

    /// Removes every entry of the account: those under its prefix, and those that older holders keyed by the
    /// uuid themselves ("utilityPins.<uuid>", "group.nicknames.<uuid>.<chat>",
    /// "favorite_messages_v1_<uuid>"). An empty uuid removes nothing.
    static void wipe(Preferences& preferences, const QString& accountId);

private:
    QString scoped(const QString& key) const;

    Preferences& preferences_;
    QString accountId_;
};

/// The signed-in account's preferences.
extern const Provider<AccountPreferences> accountPreferencesProvider;

} // namespace jorvex
