/*
 * Fills the list of posts from page 1 of the service and applies likes and deletions to single
 * rows. Each load takes a ticket, so that of overlapping loads only the newest writes to the list.
 * Opening a post and the catch-up triggers lead to quiet loads, which do not put the list back
 * into its loading state. Likes and deletions go through the notifier, and the row follows only
 * after its answer.
 */
#include "features/settings/moments/MyMomentsPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/services/socket/WebSocketService.h"
#include "core/utils/Log.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {

void MyMomentsPageState::start()
{
    // What others did to the posts while the socket was down, or before it first came up, was told to nobody.
    catchUps_.follow(webSocketServiceProvider(), {}, load(false));
}

Task<> MyMomentsPageState::load(bool quiet)
{
    const auto ticket = loads_.next();
    if (!quiet)
        rows_.setLoading();
    const auto response = co_await service_.myMoments(1);
    // A newer load has begun during the wait, and its answer alone counts.
    if (!loads_.isCurrent(ticket))
        co_return;
    if (response.isSuccess() && response.data) {
        rows_.assign(response.data->moments);
        rows_.setLoaded();
    } else {
        logLine("Settings") << "My moments failed to load:" << response.message;
        // A failed quiet load leaves the rows that are already shown. If it overtook a load that
        // had set the loading state, it must end that state itself, since the older one returns
        // without touching the list.
        if (rows_.isLoading())
            rows_.setFailed(
                localizeServerMessage(response.message, {"加载失败", "載入失敗", "Failed to load"}));
    }
}

Task<> MyMomentsPageState::runOpen(QString momentId)
{
    co_await push(router().pageFor(makeAddress({"moment", momentId})));
    // The post may have been changed or deleted in its detail.
    load(true);
}

Task<> MyMomentsPageState::runLike(QString momentId)
{
    const auto* moment = rows_.find(momentId);
    if (moment == nullptr)
        co_return;
    // Copied, since a load during the wait below can replace the rows and leave the pointer
    // dangling.
    const auto before = *moment;
    const bool liked = co_await notifier_.toggleLikeWithState(momentId, before.isLiked);
    // Looked up again after the wait. A row that a load has already brought to the new state is
    // left alone, or the like would count twice: 5 likes become 6 here, but a row that already
    // says liked stays as it is.
    if (const auto* now = rows_.find(momentId); now && now->isLiked != liked) {
        auto changed = *now;
        changed.isLiked = liked;
        changed.likeCount = std::max<qint64>(0, changed.likeCount + (liked ? 1 : -1));
        rows_.replace(rows_.indexOf(momentId), changed);
    }
}

Task<> MyMomentsPageState::runRemove(QString momentId)
{
    if (momentId.isEmpty())
        co_return;
    const bool confirmed =
        co_await confirm({.title = localized("confirm_delete_title"),
                          .message = pickText("删除后将无法恢复，确定要删除这条动态吗？",
                                              "刪除後將無法恢復，確定要刪除此動態嗎？",
                                              "This moment cannot be restored after deletion. Delete it?"),
                          .confirmLabel = localized("delete"),
                          .destructive = true});
    if (!confirmed)
        co_return;
    const bool deleted = co_await notifier_.deleteMoment(momentId);
    // Matched by id, because positions may have shifted while the prompt and the request ran.
    if (deleted)
        rows_.removeIf([&](const Moment& moment) { return moment.id == momentId; });
    AppSnackBar::plain(deleted ? localized("moment_deleted") : localized("moment_delete_failed"));
}

} // namespace jorvex
