#include "features/settings/blocked/BlockedUsersPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

BlockedUserRow toRow(const BlockedUser& user)
{
    return {.userId = user.userId,
            .displayName = user.displayName,
            .username = user.username,
            .avatar = user.avatar.value_or(QString()),
            .colorSeed = user.id};
}

QList<BlockedUserRow> toRows(const QList<BlockedUser>& users)
{
    QList<BlockedUserRow> rows;
    QSet<QString> seen;
    // An entry without an id cannot be told apart from the next one, nor removed: it is left out.
    for (const auto& user : users) {
        if (!user.userId.isEmpty() && !seen.contains(user.userId)) {
            seen.insert(user.userId);
            rows.append(toRow(user));
        }
    }
    return rows;
}

} // namespace

void BlockedUsersPageState::start()
{
    connect(&blocks_, &BlockList::listChanged, this, &BlockedUsersPageState::show);
    connect(&blocks_, &BlockList::changed, this, &BlockedUsersPageState::follow);
    load();
}

Task<> BlockedUsersPageState::load()
{
    rows_.setLoading();
    co_await fetches_.request();
}

Task<> BlockedUsersPageState::fetch()
{
    // A list that comes in shows through listChanged, whoever asked for it; a failure leaves a list on view.
    if ((co_await blocks_.load()).isSuccess())
        rows_.setLoaded();
    else if (rows_.isLoading())
        rows_.setFailed("the block list did not load");
}

void BlockedUsersPageState::follow(const QString& userId, bool blocked)
{
    // An unblocked user has left the shared list already; a newly blocked one is known only by id, so the
    // entry with the name and picture comes with the list.
    if (!blocked)
        show();
    else if (std::ranges::find(blocks_.users(), userId, &BlockedUser::userId) == blocks_.users().end())
        fetches_.request();
}

void BlockedUsersPageState::show()
{
    rows_.assign(toRows(blocks_.users()));
}

Task<> BlockedUsersPageState::runUnblock(QString userId, QString name)
{
    if (!co_await confirm({.title = localized("unblock"),
                           .message = localized("unblock_confirm").replace("{name}", name),
                           .confirmLabel = localized("unblock"),
                           .cancelLabel = localized("cancel")}))
        co_return;
    // A success takes the user off the shared list, which the page follows: the row goes with it.
    const auto response = co_await blocks_.unblock(userId);
    if (response.isSuccess())
        AppSnackBar::plain(localized("unblock_success"));
    else if (response.code == clientFailureCode) // no answer, or none that could be read
        AppSnackBar::plain(localized("unblock_failed"));
    else
        AppSnackBar::plain(localizeServerMessage(response.message, tableFallback("operation_failed_retry")));
}

} // namespace jorvex
