#pragma once

#include "core/utils/Preferences.h"

namespace jorvex {

struct SavedAccount {
    QString uuid;
    QString token;
    QString nickname;
    QString avatar;
    /// The login name that was used to sign in.
    QString account;
    qint64 savedAt = 0;

    bool operator==(const SavedAccount&) const = default;
};

/// The accounts signed in during this run, newest first, for a quick switch. Never written to the disk.
class AccountManager : public QObject {
    Q_OBJECT

public:
    explicit AccountManager(Preferences& preferences) : preferences_(preferences) {}

    QList<SavedAccount> getAccounts() const { return accounts_; }
    /// Ignores an account without uuid or token.
    void upsert(const SavedAccount& account);
    /// Follows a token refresh, so that switching back to the account still works.
    void replaceToken(const QString& previous, const QString& token);
    void remove(const QString& uuid);
    /// Also deletes the list that earlier versions kept in the preferences.
    void clearAll();

signals:
    void changed();

private:
    Preferences& preferences_;
    QList<SavedAccount> accounts_;
};

extern const Provider<AccountManager> accountManagerProvider;

} // namespace jorvex
