/*
 * Each time the list reports a layout, follow() decides whether the user has left the newest end,
 * taking or dropping the anchor, and whether to load an older page. Changes to the messages
 * recount arrivals against that anchor. Jumps run beside this as coroutines, and a later request
 * makes an earlier one give up.
 */
#include "features/chat/timeline/list/TimelineScroll.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"

namespace jorvex {
namespace {

// Far apart, so that the button does not flicker near the end.
constexpr qreal awayDistance = 48;
constexpr qreal backDistance = 2;
constexpr qreal pagingDistance = 500;
constexpr auto pagingPause = 2s;
constexpr auto highlightDuration = 2s;

} // namespace

TimelineScroll::TimelineScroll(ConversationContext& context, AnchoredList& list)
    : messages_(context.messages()), list_(list)
{
    connect(&list, &AnchoredList::arranged, this, &TimelineScroll::follow);
    // Only a layout runs follow(), so a change in paging asks for one.
    connect(&messages_, &MessageListNotifier::pagingChanged, &list, &QQuickItem::polish);
    connect(&messages_, &MessageListNotifier::pagingChanged, this, &TimelineScroll::tellOlderToCome);
    tellOlderToCome();
    connect(&messages_.model(), &ListModelBase::statusChanged, &list, &QQuickItem::polish);
    connect(&messages_.model(), &ListModelBase::countChanged, this, &TimelineScroll::countArrivals);
    // A row marked deleted in place leaves the number of rows alone, yet no longer counts as an
    // arrival.
    connect(&messages_.model(), &ListModelBase::dataChanged, this, &TimelineScroll::countArrivals);
    connect(context.requests(), &ConversationRequests::jumpRequested, this,
            [this](const QString& id) { jumpTo(id); });
    connect(context.requests(), &ConversationRequests::newestRequested, this, [this] {
        // Outdates a jump that is still loading, which would otherwise pull the list back into
        // history.
        jumps_.next();
        list_.scrollToEnd();
    });
}

void TimelineScroll::follow()
{
    // At a distance of 30 a list at the end still counts as there, but one already away stays away
    // until the distance is 2 or less.
    const bool away = list_.distanceFromEnd() > (isAway() ? backDistance : awayDistance);
    if (away != isAway()) {
        anchor_ = away ? std::optional(HistoryAnchor(messages_.rows())) : std::nullopt;
        arrivals_ = 0;
        emit arrivalsChanged();
    }
    const bool wantsMore =
        list_.contentY() < pagingDistance && messages_.history().hasMore() && !messages_.rows().isEmpty();
    if (wantsMore && !messages_.model().isLoading() && !messages_.history().isLoadingMore() &&
        !pause_.isActive())
        olderPage_.run([this] { return loadOlder(); });
}

void TimelineScroll::countArrivals()
{
    const int count = anchor_ ? anchor_->incoming(messages_.rows()) : 0;
    if (std::exchange(arrivals_, count) != count)
        emit arrivalsChanged();
}

Task<> TimelineScroll::loadOlder()
{
    const auto before = messages_.rows().size();
    co_await messages_.history().loadMoreMessages();
    // No more rows than before means the page failed or was empty. When the pause ends, the list
    // is told afresh whether older rows may come.
    if (messages_.rows().size() == before)
        pause_.once(pagingPause, [this] { tellOlderToCome(); });
    tellOlderToCome();
}

void TimelineScroll::tellOlderToCome()
{
    // A page that brought nothing brings no more for a while, and the focus may go on.
    list_.setOlderToCome(messages_.history().hasMore() && !pause_.isActive());
}

// The id is taken by value because the coroutine still needs it after the signal's argument is
// gone.
Task<> TimelineScroll::jumpTo(QString messageId)
{
    const auto jump = jumps_.next();
    co_await messages_.history().ensureMessageLoaded(messageId);
    if (!jumps_.isCurrent(jump))
        co_return;
    // Looked up only after the load, which may have added or shifted rows.
    const int row = messages_.indexOf(messageId);
    if (row < 0) {
        AppSnackBar::show({.text = localized("message_not_in_current_view"), .duration = 1s});
        co_return;
    }
    list_.centerOn(row);
    highlight(messageId);
    highlightEnd_.once(highlightDuration, [this] { highlight({}); });
}

void TimelineScroll::highlight(const QString& messageId)
{
    highlightedId_ = messageId;
    emit highlightChanged();
}

} // namespace jorvex
