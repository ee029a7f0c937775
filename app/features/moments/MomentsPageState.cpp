/*
 * Drives the timeline page on top of the notifier, which holds the posts, while the page keeps the
 * layout, the count of unseen notices and whether it is embedded in the shell. start() reads that
 * flag before it connects anything, and the ways out later choose by it between the right-hand
 * panel and a pushed page. The notice count is asked for at the start, on live changes and after
 * the notices are left, so counts can overlap and an outdated one is discarded.
 */
#include "features/moments/MomentsPageState.h"

#include "features/moments/MomentActions.h"
#include "features/moments/MomentNavigation.h"
#include "shared/views/prompts/Prompts.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/router/ProfileOpening.h"
#include "core/services/session/AuthService.h"
#include "core/services/session/SystemSettingsService.h"
#include "core/services/socket/WebSocketService.h"
#include "shared/moments/UserCoverState.h"

namespace jorvex {

// columns_ reads the notifier's posts and tiles_ reads columns_, so these members must stay
// declared in that order.
MomentsPageState::MomentsPageState(QObject* parent)
    : PageState(parent),
      notifier_(momentProvider()),
      ownId_(authServiceProvider().userId()),
      columns_(notifier_.moments()),
      tiles_(notifier_.moments(), columns_)
{
    connect(&columns_, &WaterfallColumns::placed, this, &MomentsPageState::columnsChanged);
    if (const auto& user = authServiceProvider().state().user) {
        ownName_ = user->nickname.isEmpty() ? user->username : user->nickname;
        ownAvatar_ = user->avatar;
    }
}

void MomentsPageState::start()
{
    embedded_ = argument<bool>("embedded");
    connect(&notifier_, &MomentNotifier::changed, this, [this] {
        // A like or comment that has just come is counted from the server's list, with the receipts.
        if (notifier_.inbox().unreadCount() != liveCount_) {
            // Stored before the request, so further changes with the same number do not start
            // another count.
            liveCount_ = notifier_.inbox().unreadCount();
            countNotices();
        }
        emit changed();
    });
    // A like taken back leaves the server's list, which the count is made from.
    connect(&notifier_, &MomentNotifier::activity, this, [this](const MomentActivity& activity) {
        if (activity.kind == MomentActivity::Kind::unlike)
            countNotices();
    });
    connect(&desktopSelectionProvider(), &DesktopSelection::changed, this,
            &MomentsPageState::noticePanelLeft);
    // Taken before initialize(), so that unread entries already there do not look like new
    // arrivals and start a second count.
    liveCount_ = notifier_.inbox().unreadCount();
    // What came while the socket was down, or before it first came up, was not told, and is counted only
    // from the server's lists.
    catchUps_.follow(webSocketServiceProvider(), {}, countNotices());
    notifier_.initialize();
    notifier_.inbox().markViewed();
}

void MomentsPageState::refresh()
{
    notifier_.refresh();
    dropTimelineCovers();
}

void MomentsPageState::openAuthor(const QString& momentId)
{
    if (const auto moment = notifier_.find(momentId))
        openPersonProfile(moment->userId, moment->userName, moment->avatar(), false);
}

void MomentsPageState::openMoment(const QString& momentId, bool focusComment)
{
    if (const auto moment = notifier_.find(momentId))
        openMomentDetail(*moment, embedded_, focusComment);
}

} // namespace jorvex

namespace jorvex {

Task<> MomentsPageState::compose(qreal windowWidth)
{
    // Settled before the branches below, so that closed posting opens neither the panel nor the
    // menu.
    const auto settings = co_await systemSettingsServiceProvider().getSettings(true);
    if (!settings.enableMomentPost) {
        AppSnackBar::info(localized("moment_posting_disabled"));
        co_return;
    }
    if (embedded_) {
        openPanel(DesktopPanelType::momentPublish, "publish", {});
        co_return;
    }
    // On its own the feed asks first what the post is to hold, in a small menu at the top right.
    const auto kind = co_await showContextMenu(
        {windowWidth - 5 - 126, 30},
        {{.key = "moment-compose-photos", .label = localized("moment_post_photos"), .icon = "photo_library"},
         {.key = "moment-compose-video",
          .label = localized("moment_post_video"),
          .icon = "videocam",
          .separated = true}});
    // The key's tail becomes the page's kind: "moment-compose-video" leads to
    // "/moments/publish?kind=video". An empty choice pushes nothing.
    if (!kind.isEmpty())
        router().push("/moments/publish?kind=" + kind.mid(QStringLiteral("moment-compose-").size()));
}

Task<> MomentsPageState::countNotices()
{
    // Only the latest count shows, and none that began before the bell cleared it.
    const auto ticket = counts_.next();
    const auto count = co_await notifier_.inbox().unreadNoticeCount();
    // If a second count starts while the first is waiting, the first finds its ticket outdated,
    // whichever answer comes first, and leaves the number alone.
    if (counts_.isCurrent(ticket)) {
        noticeCount_ = count;
        emit changed();
    }
}

Task<> MomentsPageState::runActions(QString momentId, QPointF pointer, QSizeF window)
{
    const auto moment = notifier_.find(momentId);
    if (!moment)
        co_return;
    const bool own = moment->userId == ownId_;
    // openOptions() passes a default QSizeF, whose sides are -1, so isEmpty() holds and the sheet
    // is chosen; a real window size leads to the menu at the pointer.
    const bool sheet = window.isEmpty();
    const auto action =
        sheet ? co_await MomentActions::pick(own, moment->visibility == MomentVisibility::privateAudience)
              : co_await MomentActions::pickAt(pointer, window, own);
    if (action.isEmpty())
        co_return;
    const auto place = sheet ? MomentActionPlace::feedSheet : MomentActionPlace::feedMenu;
    // The action must stay on the left of the &&: it is carried out on either kind of page, and
    // only closing the detail panel depends on being embedded.
    if (co_await MomentActions::carryOut(notifier_, action, *moment, place) && embedded_)
        MomentActions::closeRemovedDetail(*moment, action == "block");
}

Task<> MomentsPageState::coverMenu(QPointF position)
{
    // A count of 3 adds " (3)" to the label, and 0 adds nothing.
    const auto notices = localized("moment_feed_notifications") +
                         (noticeCount_ > 0 ? QStringLiteral(" (%1)").arg(noticeCount_) : QString());
    const auto chosen = co_await showContextMenu(
        position, {{.key = "search", .label = localized("search"), .icon = "search"},
                   {.key = "notifications", .label = notices, .icon = "notifications_none"}});
    if (chosen == "search")
        openSearch();
    else if (chosen == "notifications")
        openNotifications();
}

void MomentsPageState::openNotifications()
{
    // Takes a ticket without counting, which outdates any count under way; its late answer would
    // otherwise bring back the number just cleared.
    counts_.next();
    noticeCount_ = 0;
    emit changed();
    if (embedded_) {
        openPanel(DesktopPanelType::momentNotifications, "notifications", {});
        noticePanelOpen_ = true;
    } else {
        visitNotices("/moments/notifications?tab=2");
    }
}

Task<> MomentsPageState::visitNotices(QString address)
{
    co_await router().push(address);
    // Runs only once the awaited push has ended, so what was seen on that page is reflected in the
    // new count.
    countNotices();
}

void MomentsPageState::noticePanelLeft()
{
    // The flag limits this to changes that follow an opened notifications panel, and clearing it
    // gives one recount per visit.
    if (noticePanelOpen_ &&
        desktopSelectionProvider().panel().panelType != DesktopPanelType::momentNotifications) {
        noticePanelOpen_ = false;
        countNotices();
    }
}

void MomentsPageState::openPanel(DesktopPanelType type, const QString& key, const QString& address)
{
    // The address matters only for a page on its own, so callers that have already checked
    // embedded_ pass an empty one.
    if (embedded_)
        desktopSelectionProvider().setPanel({.panelType = type, .targetId = key});
    else
        router().push(address);
}

} // namespace jorvex
