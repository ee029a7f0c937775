#pragma once

#include "core/router/PageState.h"
#include "core/services/session/AuthService.h"
#include "core/state/ListModel.h"

namespace jorvex {

/// Offers the accounts that were signed in during this run. The task ends when the sheet closes.
Task<QVariant> showAccountSwitcherSheet();

/// A saved account without its token, which no view needs.
struct SavedAccountRow {
    Q_GADGET
    QML_VALUE_TYPE(savedAccountRow)
    Q_PROPERTY(QString uuid MEMBER uuid)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString account MEMBER account)
    Q_PROPERTY(QString avatar MEMBER avatar)
    Q_PROPERTY(bool isCurrent MEMBER isCurrent)

public:
    QString uuid;
    /// The nickname, else the login name.
    QString name;
    QString account;
    QString avatar;
    bool isCurrent = false;

    bool operator==(const SavedAccountRow&) const = default;
};

class AccountSwitcherSheetState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(jorvex::ListModelBase* accounts READ accounts CONSTANT)
    Q_PROPERTY(bool busy MEMBER busy_ NOTIFY changed)

public:
    ListModelBase* accounts() { return &rows_; }

    Q_INVOKABLE void switchTo(const QString& uuid);
    Q_INVOKABLE void removeAccount(const QString& uuid);
    /// Leaves the account in the list, so that the user can sign in with another and come back.
    Q_INVOKABLE void logoutCurrent();

private:
    void start() override;
    void load();
    Task<> closeAfter(Task<> work);

    AuthService& auth_ = authServiceProvider();
    AccountManager& saved_ = accountManagerProvider();
    ListModel<SavedAccountRow> rows_{&SavedAccountRow::uuid};
    bool busy_ = false;
};

} // namespace jorvex
