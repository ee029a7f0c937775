#include "features/auth/switcher/AccountSwitcherSheetState.h"

#include "core/async/Await.h"
#include "core/i18n/AppLanguage.h"
#include "core/router/AppSnackBar.h"
#include "core/utils/Text.h"

namespace jorvex {
namespace {

/// The service's task, because the sheet goes with the account that is left.
Task<> switchAccount(AuthService* auth, QString token)
{
    co_await auth->loginWithToken(token);
    // A token that cannot be renewed ends the session a moment after the sign-in has given up.
    while (auth->status() == AuthStatus::loading)
        co_await signalled(auth, &AuthService::stateChanged);
    if (auth->isAuthenticated())
        co_return;
    AppSnackBar::plain(pickText("该账号登录状态已过期，请重新登录", "該帳號登入狀態已過期，請重新登入",
                                "This account's sign-in has expired. Please sign in again."));
    co_await auth->logout();
}

} // namespace

Task<QVariant> showAccountSwitcherSheet()
{
    auto& router = appRouterProvider();
    return router.show(router.pageFor("/accounts/switch"));
}

void AccountSwitcherSheetState::start()
{
    connect(&saved_, &AccountManager::changed, this, &AccountSwitcherSheetState::load);
    load();
}

void AccountSwitcherSheetState::load()
{
    QList<SavedAccountRow> rows;
    for (const auto& account : saved_.getAccounts())
        rows.append({account.uuid, firstNonBlank({account.nickname, account.account}), account.account,
                     account.avatar, account.uuid == auth_.userId()});
    rows_.assign(rows);
}

void AccountSwitcherSheetState::switchTo(const QString& uuid)
{
    const auto accounts = saved_.getAccounts();
    const auto chosen = std::ranges::find(accounts, uuid, &SavedAccount::uuid);
    if (busy_ || chosen == accounts.end())
        return;
    if (uuid == auth_.userId())
        return close();
    busy_ = true;
    emit changed();
    closeAfter(switchAccount(&auth_, chosen->token));
}

void AccountSwitcherSheetState::removeAccount(const QString& uuid)
{
    if (uuid == auth_.userId())
        logoutCurrent();
    saved_.remove(uuid);
}

void AccountSwitcherSheetState::logoutCurrent()
{
    close();
    // On the sign-in page there is no session to end, and what an expired one left is kept for its owner.
    if (auth_.user())
        auth_.logout();
}

Task<> AccountSwitcherSheetState::closeAfter(Task<> work)
{
    co_await work;
    close();
}

} // namespace jorvex
