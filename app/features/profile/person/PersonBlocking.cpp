/*
 * Keeps the block status of one person from two sources: the server's answer to load() and the
 * reports of the shared block list, which may come at any time. known_ tells a real "not blocked"
 * from the starting value of blocked_, and changed is emitted after either source has spoken.
 * toggle() asks the user first and changes the status only after the server has agreed.
 */
#include "features/profile/person/PersonBlocking.h"

#include "core/i18n/AppLocalizations.h"
#include "core/network/ApiResponse.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/utils/Log.h"
#include "core/utils/PublicIdentity.h"
#include "domain/people/BlockList.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

QString withName(QString text, const QString& name)
{
    return text.replace("{name}", name);
}

/// A display form of the name, or "this user" for one that says nothing.
QString thisUserName(const QString& name)
{
    // The text "null" is treated as a missing name, so that the prompt does not show it.
    return publicDisplayName(name == "null" ? QString() : name, pickText("该用户", "該用戶", "This user"));
}

} // namespace

PersonBlocking::PersonBlocking(Matcher isPerson, QObject* parent)
    : QObject(parent), isPerson_(std::move(isPerson))
{
    connect(&blockListProvider(), &BlockList::changed, this, [this](const QString& userId, bool blocked) {
        // A repeated report is dropped. While the status is unknown, "not blocked" still goes
        // through: it equals the starting value but settles the question.
        if (!isPerson_(userId) || (known_ && blocked_ == blocked))
            return;
        blocked_ = blocked;
        known_ = true;
        loading_ = false;
        emit changed();
    });
}

void PersonBlocking::reset()
{
    // The last known status stays in place until the new answer comes.
    loading_ = true;
    emit changed();
}

Task<> PersonBlocking::load(QString userId)
{
    const auto blocked = co_await blockListProvider().check(userId);
    // The presence of data says that there is a status, its value says which: an answer of false
    // must set known_ too.
    if (blocked.data) {
        blocked_ = *blocked.data;
        known_ = true;
    } else if (blocked.code == clientFailureCode) {
        // A refusal or an answer without a status leaves it unknown quietly; no answer at all is worth a
        // line.
        logLine("UserProfile") << "Load block status error:" << blocked.message;
    }
    loading_ = false;
    emit changed();
}

Task<> PersonBlocking::toggle(QString userId, QString name, QString rawName)
{
    auto& blocks = blockListProvider();
    // The status at the time of the tap decides the direction; the prompt that follows does not
    // change it.
    if (blocked_) {
        if (!co_await confirm({.title = localized("unblock_title"),
                               .message = withName(localized("unblock_confirm"), thisUserName(rawName)),
                               .confirmLabel = localized("unblock_title")}))
            co_return;
        const auto response = co_await blocks.unblock(userId);
        if (response.isSuccess()) {
            blocked_ = false;
            AppSnackBar::plain(localized("unblock_success"));
        } else {
            AppSnackBar::plain(
                localizeServerMessage(response.message, tableFallback("operation_failed_retry")));
        }
        emit changed();
        co_return;
    }
    const auto choice = co_await socialChoices({.title = withName(localized("block_user_title"), name),
                                                .message = localized("block_user_message"),
                                                .actions = {{"block", localized("block_user"), {}, true}}});
    // Dismissing the prompt gives another value and ends here, before any request.
    if (choice != "block")
        co_return;
    const auto response = co_await blocks.block(userId);
    if (response.isSuccess()) {
        blocked_ = true;
        AppSnackBar::plain(localized("block_success"));
    } else {
        AppSnackBar::plain(
            localizeServerMessage(response.message, {"加入黑名单失败，请重试", "加入黑名單失敗，請重試",
                                                     "Block failed. Please try again."}));
    }
    emit changed();
}

} // namespace jorvex
