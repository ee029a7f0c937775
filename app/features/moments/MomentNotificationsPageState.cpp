/*
 * Loads and shows the user's posts, liked posts and received notices, and carries out the actions
 * on them. Everything goes through load(), which fills the three lists together and gives way to a
 * newer load. Opening a post, changing one and clearing the notices end in another load(), so the
 * lists follow the server and the inbox rather than being edited here. Received notices are marked
 * read from two sides, when their tab is chosen and when a load ends on it.
 */
#include "features/moments/MomentNotificationsPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/router/DesktopSelection.h"
#include "core/services/session/AuthService.h"
#include "core/services/socket/WebSocketService.h"
#include "features/moments/MomentNavigation.h"
#include "features/moments/share/MomentShare.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

QString unavailableText()
{
    return localized("moment_unavailable");
}

/// A liked post of someone else stays listed while its audience still takes the user in.
bool stillShared(const Moment& moment, const QString& ownId)
{
    // Someone else's post for selected people or made private drops out, while the user's own
    // stays whatever its audience.
    return moment.userId == ownId || moment.visibility == MomentVisibility::publicAudience ||
           moment.visibility == MomentVisibility::contacts;
}

} // namespace

MomentNotificationsPageState::MomentNotificationsPageState(QObject* parent)
    : PageState(parent), notifier_(momentProvider()), ownId_(authServiceProvider().userId())
{
}

void MomentNotificationsPageState::start()
{
    embedded_ = argument<bool>("embedded");
    const auto initial = argument<QVariant>("initialTab");
    // Without a valid value the received tab stays chosen. A number outside the tabs is brought to
    // the nearest one, so 7 becomes 2, the received tab.
    if (initial.isValid())
        tab_ = std::clamp(initial.toInt(), int(myMoments), int(receivedTab));
    // What others did to the user's posts while the socket was down, or before it first came up, was told to
    // nobody.
    catchUps_.follow(webSocketServiceProvider(), {}, load());
}

void MomentNotificationsPageState::setTab(int tab)
{
    // Unlike the page argument, a number out of range is ignored here, not clamped. Choosing the
    // same tab again sends no signal.
    if (tab == tab_ || tab < myMoments || tab > receivedTab)
        return;
    tab_ = tab;
    emit changed();
    markReadIfShown();
}

void MomentNotificationsPageState::markReadIfShown()
{
    // Rows of a list still loading are about to be replaced, so marking waits until load() calls
    // here again with the new ones.
    if (tab_ == receivedTab && !received_.isLoading())
        notifier_.inbox().markNoticesRead(received_.rows());
}

Task<> MomentNotificationsPageState::load()
{
    // Each load takes a new ticket. When a second one starts during the waits below, the first
    // finds its ticket outdated and leaves the lists to the second.
    const auto ticket = loads_.next();
    for (auto* list : {static_cast<ListModelBase*>(&mine_), static_cast<ListModelBase*>(&liked_),
                       static_cast<ListModelBase*>(&received_)})
        list->setLoading();
    auto& service = momentServiceProvider();
    // The three are asked in turn and nothing is filled in until the last has answered, so one
    // check of the ticket covers them all.
    const auto mine = co_await service.myMoments(1);
    const auto liked = co_await service.likedMoments();
    const auto received = co_await notifier_.inbox().receivedNotices();
    if (!loads_.isCurrent(ticket))
        co_return;

    const auto failed = localized("loading_failed");
    // Each list succeeds or fails by itself: when the liked posts cannot be read, the other two
    // still show theirs.
    if (mine.isSuccess() && mine.data) {
        mine_.assign(mine.data->moments);
        mine_.setLoaded();
    } else {
        mine_.setFailed(failed);
    }
    if (liked.isSuccess() && liked.data) {
        auto rows = liked.data->moments;
        rows.removeIf([&](const Moment& moment) { return !stillShared(moment, ownId_); });
        liked_.assign(rows);
        liked_.setLoaded();
    } else {
        liked_.setFailed(failed);
    }
    if (received) {
        received_.assign(*received);
        received_.setLoaded();
        // Must come after setLoaded(), because markReadIfShown() passes over a list that is
        // loading.
        markReadIfShown();
    } else {
        received_.setFailed(failed);
    }
    emit changed();
}

Task<> MomentNotificationsPageState::openPost(QString momentId, bool focusComment)
{
    // One post at a time; a tap while one is open only brings the lists up to date.
    if (opening_) {
        load();
        co_return;
    }
    // Has to be cleared on each way out below, or no further post could be opened from this page.
    opening_ = true;
    const auto user = authServiceProvider().userId();
    const auto moment = co_await fetchVisibleMoment(momentId);
    // The user went elsewhere meanwhile, or is someone else now: the answer is of no use.
    if (!entry().isCurrent() || authServiceProvider().userId() != user) {
        opening_ = false;
        co_return;
    }
    if (moment)
        co_await router().show(momentDetailPage(*moment, focusComment));
    else
        AppSnackBar::show({unavailableText()});
    // Held until the shown page is done with; the load that follows picks up what was changed
    // there.
    opening_ = false;
    load();
}

Task<> MomentNotificationsPageState::act(QString momentId)
{
    // The menu is for the user's own posts: an id that is not among them opens nothing.
    const auto* moment = mine_.find(momentId);
    if (moment == nullptr)
        co_return;
    // Copied before the first wait, since a load meanwhile can replace the row that the pointer
    // leads to. The pointer must not be used after that. Contacts-only and selected-people posts
    // count as not private, so what they are offered is to become private.
    const bool isPrivate = moment->visibility == MomentVisibility::privateAudience;
    const auto makePublic = pickText("设为公开", "設為公開", "Set public");
    const auto chosen = co_await socialChoices(
        {.title = localized("moment_options"),
         .actions = {{.key = "visibility",
                      .label = isPrivate ? makePublic : pickText("设为私密", "設為私密", "Set private"),
                      .icon = isPrivate ? "public" : "lock"},
                     {.key = "delete",
                      .label = pickText("删除动态", "刪除動態", "Delete post"),
                      .icon = "delete_outline",
                      .destructive = true}}});
    if (chosen == "delete") {
        if (!co_await confirm(
                {.title = localized("confirm_delete_title"),
                 .message = pickText("删除后无法恢复，确定要删除吗？", "刪除後無法恢復，確定要刪除嗎？",
                                     "This item cannot be restored after deletion. Delete it?"),
                 .confirmLabel = localized("delete"),
                 .destructive = true}))
            co_return;
        const auto response = co_await momentServiceProvider().remove(momentId);
        if (!response.isSuccess()) {
            AppSnackBar::show(
                {localizeServerMessage(response.message, tableFallback("moment_delete_failed"))});
            co_return;
        }
        AppSnackBar::show({pickText("删除成功", "刪除成功", "Deleted successfully")});
        // Takes the post out of the shared feed state, which the load() below does not touch; that
        // one renews this page's lists.
        notifier_.removeMomentLocally(momentId);
        load();
    } else if (chosen == "visibility") {
        // Only the step that widens the audience asks first. Making a post private goes ahead at
        // once.
        if (isPrivate &&
            !co_await confirm({.title = makePublic,
                               .message = pickText("公开后所有人均可查看和分享这条动态。",
                                                   "公開後所有人均可查看和分享這則動態。",
                                                   "Anyone will be able to view and share this post."),
                               .confirmLabel = makePublic}))
            co_return;
        const auto response = co_await momentServiceProvider().setVisibility(
            momentId, isPrivate ? MomentVisibility::publicAudience : MomentVisibility::privateAudience);
        if (!response.isSuccess()) {
            AppSnackBar::show(
                {localizeServerMessage(response.message, tableFallback("moment_action_failed"))});
            co_return;
        }
        // A post made private leaves the feed at once; the feed's first page then comes again.
        if (!isPrivate)
            notifier_.removeMomentLocally(momentId);
        notifier_.refresh();
        AppSnackBar::show({isPrivate ? pickText("已设为公开", "已設為公開", "Set to public")
                                     : localized("moment_set_to_private")});
        load();
    }
}

Task<> MomentNotificationsPageState::clear()
{
    if (!co_await confirm(
            {.title = pickText("清除通知", "清除通知", "Clear notifications"),
             .message = pickText("仅清除本设备上已收到的通知，不会删除动态、点赞或评论。",
                                 "僅清除此裝置上已收到的通知，不會刪除動態、讚或評論。",
                                 "Clear received notifications on this device only. Posts, likes and "
                                 "comments will remain."),
             .confirmLabel = localized("clear")}))
        co_return;
    // Just the rows listed now are handed over. On failure the list stays as it is and no load
    // follows.
    if (!notifier_.inbox().hideNotices(received_.rows())) {
        AppSnackBar::show({localized("clear_failed")});
        co_return;
    }
    load();
}

void MomentNotificationsPageState::leave()
{
    // In the desktop panel there is no page to close, so the panel is emptied instead.
    if (embedded_)
        desktopSelectionProvider().setPanel({});
    else
        close();
}

} // namespace jorvex
