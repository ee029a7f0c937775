/*
 * Loads a friend's posts a page at a time and joins the pages into one list. A load takes a
 * ticket, and its answer counts only while that ticket is the newest; page_ moves on once a page
 * has arrived, so it names the last one shown. Coming back from a post's own page loads the list
 * from page 1 again.
 */
#include "features/moments/FriendMomentsPageState.h"

#include "core/i18n/AppLocalizations.h"
#include "features/moments/MomentNavigation.h"
#include "shared/moments/UserCoverState.h"

namespace jorvex {

void FriendMomentsPageState::start()
{
    userId_ = argument<QString>("userId").trimmed();
    name_ = argument<QString>("name").trimmed();
    load(1);
}

QString FriendMomentsPageState::title() const
{
    return name_.isEmpty() ? localized("nav_circle") : name_ + " · " + localized("nav_circle");
}

Task<> FriendMomentsPageState::load(qint64 number)
{
    const auto ticket = loads_.next();
    moments_.setLoading();
    emit changed();
    const auto response = co_await momentServiceProvider().userMoments(userId_, number);
    if (!loads_.isCurrent(ticket))
        co_return;
    if (!response.isSuccess() || !response.data) {
        // page_ and the rows stay as they were, which retry() relies on: with page_ 2 and
        // failedPage_ 3 it asks for page 3 again, while a failed refresh (page_ 2, failedPage_ 1)
        // starts over at 1.
        failedPage_ = number;
        moments_.setFailed(pickText("无法加载好友动态", "無法載入好友動態", "Cannot load friend moments"));
        emit changed();
        co_return;
    }
    // The earlier page wins a post that the server lists twice.
    auto rows = number == 1 ? QList<Moment>() : moments_.rows();
    for (const auto& moment : friendPosts(*response.data, userId_)) {
        if (std::ranges::none_of(rows, [&](const Moment& shown) { return shown.id == moment.id; }))
            rows.append(moment);
    }
    moments_.assign(rows);
    moments_.setLoaded();
    page_ = number;
    failedPage_ = 0;
    hasMore_ = friendPostsContinue(*response.data, number);
    emit changed();
}

QString FriendMomentsPageState::coverOf(const QString& momentId) const
{
    const auto* moment = moments_.find(momentId);
    return moment ? momentCovers(*moment).value(0) : QString();
}

void FriendMomentsPageState::refresh()
{
    dropTimelineCover(userId_);
    load(1);
}

Task<> FriendMomentsPageState::openPost(QString momentId)
{
    const auto* moment = moments_.find(momentId);
    if (moment == nullptr)
        co_return;
    co_await router().show(momentDetailPage(*moment, false));
    // What was done there, a like or a comment, shows here.
    refresh();
}

} // namespace jorvex
