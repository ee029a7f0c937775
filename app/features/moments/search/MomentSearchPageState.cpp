/*
 * Runs the search page. Every edit and every search takes a new ticket from generation_, which
 * outdates the waits and requests before it, and each coroutine checks its ticket after awaiting
 * before it touches the results. Likes and openings look their post up by id in results_, and do
 * nothing if it is no longer there.
 */
#include "features/moments/search/MomentSearchPageState.h"

#include "core/async/Await.h"
#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/i18n/LanguageNotifier.h"
#include "core/router/AppSnackBar.h"
#include "core/router/DesktopSelection.h"
#include "core/router/ProfileOpening.h"
#include "core/utils/Log.h"
#include "features/moments/MomentNavigation.h"

namespace jorvex {

void MomentSearchPageState::start()
{
    embedded_ = argument<bool>("embedded");
    connect(&languageProvider(), &LanguageNotifier::changed, this, &PageState::changed);
    // No search is under way yet, so the empty list counts as loaded.
    results_.setLoaded();
}

void MomentSearchPageState::changeQuery(const QString& text)
{
    // Taken before the text is looked at, so that clearing the field also discards a search still
    // in flight.
    const auto ticket = generation_.next();
    const auto query = text.trimmed();
    results_.assign({});
    searched_ = !query.isEmpty();
    if (searched_)
        results_.setLoading();
    else
        results_.setLoaded();
    emit changed();
    if (searched_)
        searchAfterPause(ticket, query);
}

Task<> MomentSearchPageState::searchAfterPause(Generation::Ticket ticket, QString text)
{
    co_await delay(pause);
    // Keys at 0, 200 and 400 ms start three waits of 500 ms, but only the last, which ends at 900
    // ms, still holds the current ticket.
    if (generation_.isCurrent(ticket))
        co_await runSearch(text);
}

Task<> MomentSearchPageState::runSearch(QString text)
{
    const auto query = text.trimmed();
    if (query.isEmpty()) {
        changeQuery({});
        co_return;
    }
    // This also outdates a pause that is still running when Enter is pressed, so the same words
    // are not searched a second time.
    const auto ticket = generation_.next();
    searched_ = true;
    results_.assign({});
    results_.setLoading();
    emit changed();

    const auto response = co_await api_.get(ApiPath("moment/search").with("keyword", query),
                                            &momentSearchResults, {.fresh = true});
    if (!generation_.isCurrent(ticket))
        co_return;
    if (!response.isSuccess() || !response.data) {
        if (response.code == clientFailureCode)
            logLine("Moments") << "搜索失败: " << response.message;
        co_return results_.setFailed(
            pickText("搜索失败，点此重试", "搜尋失敗，點此重試", "Search failed. Retry"));
    }
    results_.assign(*response.data);
    results_.setLoaded();
}

std::optional<Moment> MomentSearchPageState::find(const QString& momentId) const
{
    for (const auto& moment : results_.rows()) {
        if (moment.id == momentId)
            return moment;
    }
    return std::nullopt;
}

Task<> MomentSearchPageState::toggleLike(QString momentId)
{
    const auto moment = find(momentId);
    // A second tap on the same post is ignored until the first is answered.
    if (!moment || pendingLikes_.contains(momentId))
        co_return;
    pendingLikes_.insert(momentId);
    const auto ticket = generation_.current();
    const bool liked = co_await notifier_.toggleLikeWithState(momentId, moment->isLiked);
    // Done before the ticket check: otherwise a new search during the request would leave this
    // post blocked for as long as the page lives.
    pendingLikes_.remove(momentId);
    if (!generation_.isCurrent(ticket))
        co_return;
    // The old state coming back is taken as a failure. The comparison works because find()
    // returned a copy from before the request.
    if (liked == moment->isLiked)
        co_return AppSnackBar::plain(localized("operation_failed"));
    auto rows = results_.rows();
    for (auto& row : rows) {
        if (row.id != momentId)
            continue;
        row.isLiked = liked;
        // Taking back a like at a count of 0 leaves 0, not -1.
        row.likeCount = std::clamp<qint64>(row.likeCount + (liked ? 1 : -1), 0, 2147483647);
    }
    results_.assign(rows);
}

void MomentSearchPageState::open(const QString& momentId, bool focusComment)
{
    if (const auto moment = find(momentId))
        openMomentDetail(*moment, embedded_, focusComment);
}

void MomentSearchPageState::openAuthor(const QString& momentId)
{
    if (const auto moment = find(momentId))
        openPersonProfile(moment->userId, moment->userName, moment->avatar(), false);
}

void MomentSearchPageState::leave()
{
    if (embedded_)
        desktopSelectionProvider().setPanel({});
    else
        close();
}

} // namespace jorvex
