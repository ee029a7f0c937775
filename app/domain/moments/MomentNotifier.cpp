/*
 * Holds the feed of posts and keeps it in step with the server, with the user's own actions and
 * with live events from the inbox. Changes to single posts go through `replace` or `removeWhere`,
 * which work on a copy of the rows, assign it back and emit `changed`. Loads carry a ticket:
 * `refresh` takes a new one, which makes any load or catch-up still waiting drop its answer, while
 * `loadMore` and `catchUp` only borrow the current one. Results of user actions are reported
 * through `error_` and `success_`.
 */
#include "domain/moments/MomentNotifier.h"

#include "core/i18n/AppLanguage.h"
#include "core/network/ServerMessages.h"
#include "core/services/socket/WebSocketService.h"
#include "core/utils/Log.h"

#include <QRegularExpression>

#include <limits>

namespace jorvex {
namespace {

QString loadFailedText(const QString& serverMessage)
{
    return localizeServerMessage(serverMessage, {"加载动态失败，请稍后重试", "載入動態失敗，請稍後重試",
                                                 "Failed to load moments. Please try again later."});
}

/// The topics as the audience wants them: a public post names them apart, any other carries them in its text
/// as hashtags, each once.
MomentDraft withTopicsFolded(MomentDraft draft)
{
    // Empty names and repeats are dropped here, keeping the order of first appearance, for both
    // kinds of audience.
    QStringList topics;
    for (const auto& topic : draft.topics) {
        if (!topic.isEmpty() && !topics.contains(topic))
            topics.append(topic);
    }
    if (draft.visibility == MomentVisibility::publicAudience) {
        draft.topics = topics;
        return draft;
    }
    // Topics already written as hashtags in the text are not added again. "Hi #tea" with the
    // topics tea and milk becomes "Hi #tea" followed by a line "#milk".
    static const QRegularExpression hashtag(R"(#(\S+))");
    QSet<QString> inText;
    for (const auto& match : hashtag.globalMatch(draft.content))
        inText.insert(match.captured(1));
    QStringList lines;
    // Empty text is left out, so that the joined result does not begin with a blank line.
    if (!draft.content.isEmpty())
        lines.append(draft.content);
    for (const auto& topic : topics) {
        if (!inText.contains(topic))
            lines.append('#' + topic);
    }
    draft.content = lines.join('\n');
    draft.topics.clear();
    return draft;
}

} // namespace

const Provider<MomentNotifier> momentProvider{Lifetime::account, [] {
                                                  return std::make_unique<MomentNotifier>(
                                                      momentServiceProvider(), webSocketServiceProvider(),
                                                      accountPreferencesProvider());
                                              }};

QString momentPublishFailedText(const QString& serverMessage)
{
    // A refusal without a reason words it a little differently in English.
    if (serverMessage.trimmed().isEmpty())
        return pickText("发布失败，请重试", "發布失敗，請重試", "Post failed, please try again");
    return localizeServerMessage(serverMessage,
                                 {"发布失败，请重试", "發布失敗，請重試", "Post failed. Please try again."});
}

MomentNotifier::MomentNotifier(MomentService& service, WebSocketService& socket,
                               AccountPreferences& preferences)
    : service_(service), inbox_(service, socket, preferences, this)
{
    connect(&inbox_, &MomentInbox::changed, this, &MomentNotifier::changed);
    // Activity takes a detour through `countActivity`, so that the feed's numbers are up to date
    // before listeners hear of it; the other two signals are passed straight on.
    connect(&inbox_, &MomentInbox::activity, this, &MomentNotifier::countActivity);
    connect(&inbox_, &MomentInbox::commented, this, &MomentNotifier::commented);
    catchUps_.follow(socket, {}, readyTask());
}

Moment withActivity(Moment moment, const MomentActivity& activity, bool ownLikeInFlight)
{
    using Kind = MomentActivity::Kind;
    // The server's total wins when it is there and no like of the user's own is under way. With 10
    // likes shown, a like event that says 12 gives 12. While an own like is pending it gives 11
    // instead, because the row already shows that like and the total may not include it yet.
    if (activity.kind == Kind::comment)
        ++moment.commentCount;
    else if (activity.likeCount && !ownLikeInFlight)
        moment.likeCount = *activity.likeCount;
    else if (activity.kind == Kind::like)
        moment.likeCount =
            moment.likeCount < std::numeric_limits<qint64>::max() ? moment.likeCount + 1 : moment.likeCount;
    else
        moment.likeCount = moment.likeCount > 0 ? moment.likeCount - 1 : 0;
    return moment;
}

void MomentNotifier::countActivity(const MomentActivity& activity)
{
    const bool ownLike = likeInFlight(activity.momentId);
    replace(activity.momentId, [&](const Moment& moment) { return withActivity(moment, activity, ownLike); });
    // Told even when the post is not in the feed, since other listeners may be showing it.
    emit this->activity(activity);
}

void MomentNotifier::takeFresher(const Moment& copy)
{
    // On equal or older reads the shown row stays, though `replace` still emits `changed` whenever
    // the post is found.
    replace(copy.id,
            [&](const Moment& moment) { return copy.read.isLaterThan(moment.read) ? copy : moment; });
}

// Reads the pages already shown once more, one after another, and freshens their rows in place. It
// adds no new posts and removes none; that is left to `refresh`. A failure on page 2 of 3 keeps
// what page 1 brought and stops there.
Task<> MomentNotifier::catchUp()
{
    if (!initialized_)
        co_return;
    // Borrowed, not taken anew: a catch-up must not cancel a load, but a refresh begun meanwhile
    // ends the catch-up.
    const auto ticket = loads_.current();
    const auto pages = page_;
    for (qint64 number = 1; number <= pages; ++number) {
        const auto response = co_await service_.feed(number);
        // A load begun meanwhile shows the feed as it now is.
        if (!loads_.isCurrent(ticket) || !response.isSuccess() || !response.data)
            co_return;
        QHash<QString, Moment> copies;
        for (const auto& copy : response.data->moments)
            copies.insert(copy.id, copy);
        // Read after the wait, so that likes, removals and pages added during the request are not
        // overwritten by an older list.
        auto rows = moments_.rows();
        bool changedAny = false;
        for (auto& row : rows) {
            const auto copy = copies.constFind(row.id);
            // A post whose like is still under way is skipped, as the copy could undo the state
            // shown in advance. Otherwise only a copy read later than the row replaces it.
            if (copy != copies.cend() && copy->read.isLaterThan(row.read) && !likeInFlight(row.id)) {
                row = *copy;
                changedAny = true;
            }
        }
        if (changedAny) {
            moments_.assign(rows);
            emit changed();
        }
    }
}

Task<> MomentNotifier::initialize()
{
    // `refresh` sets `initialized_` even when it fails, so a second call here does not retry a
    // failed first load; `refresh` has to be called for that.
    if (initialized_ || loading_)
        co_return;
    co_await refresh();
    co_await loadHotTopics();
}

Task<> MomentNotifier::refresh()
{
    // The new ticket makes earlier loads return without touching any state.
    const auto ticket = loads_.next();
    loading_ = true;
    // A `loadMore` overtaken by this refresh returns before it resets its own flag, so it is reset
    // here; otherwise no further page could ever be loaded.
    loadingMore_ = false;
    error_.clear();
    moments_.setLoading();
    emit changed();

    const auto response = co_await service_.feed(1);
    // A newer refresh now owns `loading_` and the rows, so nothing may be changed here.
    if (!loads_.isCurrent(ticket))
        co_return;
    loading_ = false;
    initialized_ = true;
    // A client failure with HTTP status 0 is worded as a network problem; other failures show the
    // server's reason where there is one.
    if (!response.isSuccess() || !response.data) {
        // What was shown stays, and so does the page it reached.
        error_ = response.code == clientFailureCode && response.httpStatus == 0
                     ? pickText("加载动态失败，请检查网络后重试", "載入動態失敗，請檢查網路後重試",
                                "Failed to load moments. Check your network and try again.")
                     : loadFailedText(response.message);
        moments_.setFailed(error_);
        emit changed();
        co_return;
    }
    moments_.assign(response.data->moments);
    moments_.setLoaded();
    page_ = 1;
    // Judged by the raw count, not by the posts kept. A full page means that there may be more, so
    // a feed that ends exactly on a full page costs one further request.
    hasMore_ = response.data->rawCount >= MomentService::pageSize;
    emit changed();
}

Task<> MomentNotifier::loadMore()
{
    if (loading_ || loadingMore_ || !hasMore_ || !initialized_)
        co_return;
    const auto ticket = loads_.current();
    // `page_` moves on only after success, so a failed page is asked for again next time.
    const auto wanted = page_ + 1;
    loadingMore_ = true;
    emit changed();

    const auto response = co_await service_.feed(wanted);
    if (!loads_.isCurrent(ticket))
        co_return;
    loadingMore_ = false;
    if (response.isSuccess() && response.data) {
        page_ = wanted;
        hasMore_ = response.data->rawCount >= MomentService::pageSize;
        // A post that moved down between two pages is already shown.
        auto rows = moments_.rows();
        for (const auto& moment : response.data->moments) {
            if (!moments_.contains(moment.id))
                rows.append(moment);
        }
        moments_.assign(rows);
    }
    // Emitted after a failure too, so that the loading mark disappears; no error text is set in
    // that case.
    emit changed();
}

Task<> MomentNotifier::loadHotTopics()
{
    // A failure is silent and leaves the topics as they were.
    const auto response = co_await service_.hotTopics();
    if (response.isSuccess() && response.data) {
        hotTopics_ = *response.data;
        emit changed();
    }
}

std::optional<Moment> MomentNotifier::find(const QString& momentId) const
{
    // The caller gets a copy, which stays valid when the rows are assigned anew.
    const auto* moment = moments_.find(momentId);
    return moment ? std::optional(*moment) : std::nullopt;
}

void MomentNotifier::replace(const QString& momentId, const std::function<Moment(const Moment&)>& change)
{
    auto rows = moments_.rows();
    bool changedAny = false;
    for (auto& row : rows) {
        if (row.id == momentId) {
            row = change(row);
            changedAny = true;
        }
    }
    // An unknown id changes nothing and emits nothing.
    if (changedAny) {
        moments_.assign(rows);
        emit changed();
    }
}

void MomentNotifier::removeWhere(const std::function<bool(const Moment&)>& test)
{
    auto rows = moments_.rows();
    if (rows.removeIf(test) > 0) {
        moments_.assign(rows);
        emit changed();
    }
}

void MomentNotifier::fail(const QString& text)
{
    error_ = text;
    emit changed();
}

// Shows the new state at once and takes it back if the server refuses. The id is passed by value,
// because the coroutine can outlive the caller's string.
Task<> MomentNotifier::toggleLike(QString momentId)
{
    // A second tap while the first is under way is ignored, so two opposite requests for one post
    // cannot cross.
    if (pendingLikes_.contains(momentId))
        co_return;
    pendingLikes_.insert(momentId);
    const auto shown = find(momentId);
    if (!shown) {
        // Opened from elsewhere: the server knows whether it is liked.
        const auto moment = co_await service_.moment(momentId);
        if (moment.isSuccess() && moment.data)
            co_await service_.setLiked(momentId, !moment.data->isLiked);
        pendingLikes_.remove(momentId);
        co_return;
    }
    const bool wasLiked = shown->isLiked;
    replace(momentId, [&](const Moment& moment) { return moment.withLike(!wasLiked); });
    const auto response = co_await service_.setLiked(momentId, !wasLiked);
    // The undo changes the row as it is now instead of restoring the old copy, so comments counted
    // during the request are kept.
    if (!response.isSuccess())
        replace(momentId, [&](const Moment& moment) { return moment.withLike(wasLiked); });
    // Released last, after the undo, so that no new toggle starts from a state about to be
    // reversed.
    pendingLikes_.remove(momentId);
}

// For a caller that holds the state itself: nothing is shown in advance, and the result is the
// state to display. A busy or failed request returns `isLiked` unchanged.
Task<bool> MomentNotifier::toggleLikeWithState(QString momentId, bool isLiked)
{
    if (pendingLikes_.contains(momentId))
        co_return isLiked;
    pendingLikes_.insert(momentId);
    const auto response = co_await service_.setLiked(momentId, !isLiked);
    pendingLikes_.remove(momentId);
    if (!response.isSuccess())
        co_return isLiked;
    replace(momentId, [&](const Moment& moment) { return moment.withLike(!isLiked); });
    co_return !isLiked;
}

Task<std::optional<MomentComment>> MomentNotifier::addComment(QString momentId, QString text,
                                                              QString requestId)
{
    const auto response = co_await service_.addComment(momentId, text, requestId);
    if (!response.isSuccess() || !response.data) {
        logLine("Moment") << "Add comment failed";
        fail(response.isRetryable()
                 ? pickText("评论失败，请检查网络连接", "留言失敗，請檢查網路連線",
                            "Comment failed. Check your network connection")
                 : localizeServerMessage(response.message, {"评论失败", "留言失敗", "Comment failed"}));
        co_return std::nullopt;
    }
    // Counted only after the server has accepted the comment, so there is nothing to undo on
    // failure.
    replace(momentId, [](Moment moment) {
        ++moment.commentCount;
        return moment;
    });
    co_return response.data;
}

Task<MomentWrite> MomentNotifier::publish(MomentDraft draft, QString requestId)
{
    // Refused before any request is sent, since choosing people is not supported here.
    if (draft.visibility == MomentVisibility::selected) {
        fail(pickText("暂不支持该可见范围，请重新选择", "暫不支援此可見範圍，請重新選擇",
                      "This audience is not supported. Choose another audience."));
        co_return MomentWrite::refused;
    }
    logLine("Moment") << "Publishing: type=" << int(draft.contentType)
                      << ", urlCount=" << draft.mediaUrls.size();
    const auto response = co_await service_.publish(withTopicsFolded(std::move(draft)), requestId);
    logLine("Moment") << "Publish response: code=" << response.code << ", success=" << response.isSuccess();
    // Has to come before the plain failure check: a retryable failure leaves the outcome open, so
    // the caller hears `unconfirmed` and not `refused`.
    if (response.isRetryable()) {
        fail(pickText("发布失败，请检查网络连接", "發布失敗，請檢查網路連線",
                      "Post failed. Check your network connection"));
        co_return MomentWrite::unconfirmed;
    }
    if (!response.isSuccess()) {
        fail(momentPublishFailedText(response.message));
        co_return MomentWrite::refused;
    }
    // A missing or unreadable status counts as 1, published; only an explicit 0 means that the
    // post waits for review.
    const auto status = response.data.isObject() ? response.data["status"].tryInteger().value_or(1) : 1;
    error_.clear();
    if (status == 0) {
        // The bare word "success" says nothing to the user, so it is blanked to let the translated
        // review text stand in.
        const auto message = response.message == "success" ? QString() : response.message;
        success_ =
            localizeServerMessage(message, {"动态已提交审核", "動態已提交審核", "Post submitted for review"});
        emit changed();
        co_return MomentWrite::inReview;
    }
    success_ = pickText("发布成功", "發佈成功", "Posted successfully");
    emit changed();
    // Fetches the feed again so that the new post can appear. `refresh` clears `error_` but not
    // `success_`, so the success text remains; if it fails, the result is still `done`, with the
    // load error set beside it.
    co_await refresh();
    co_return MomentWrite::done;
}

void MomentNotifier::reportUploadFailure()
{
    fail(pickText("上传失败，请重试", "上傳失敗，請重試", "Upload failed. Please try again."));
}

void MomentNotifier::clearFeedback()
{
    error_.clear();
    success_.clear();
    emit changed();
}

Task<bool> MomentNotifier::deleteMoment(QString momentId)
{
    const auto response = co_await service_.remove(momentId);
    // The row goes only once the server has agreed. A failure leaves the feed as it is and sets no
    // error text, so the caller has to act on the false result.
    if (response.isSuccess())
        removeMomentLocally(momentId);
    co_return response.isSuccess();
}

Task<bool> MomentNotifier::setPrivate(QString momentId)
{
    const auto response = co_await service_.setVisibility(momentId, MomentVisibility::privateAudience);
    // A post made private leaves this feed although it still exists.
    if (response.isSuccess())
        removeWhere([&](const Moment& moment) { return moment.id == momentId; });
    co_return response.isSuccess();
}

Task<bool> MomentNotifier::blockMoment(QString momentId)
{
    const auto response = co_await service_.blockMoment(momentId);
    if (response.isSuccess())
        removeMomentLocally(momentId);
    co_return response.isSuccess();
}

Task<bool> MomentNotifier::blockUser(QString userId)
{
    const auto response = co_await service_.blockUser(userId);
    // Blocking a user takes all of their loaded posts out of the feed, not just one.
    if (response.isSuccess())
        removeUserMomentsLocally(userId);
    co_return response.isSuccess();
}

void MomentNotifier::removeMomentLocally(const QString& momentId)
{
    removeWhere([&](const Moment& moment) { return moment.id == momentId; });
}

void MomentNotifier::removeUserMomentsLocally(const QString& userId)
{
    removeWhere([&](const Moment& moment) { return moment.userId == userId; });
}

Task<bool> MomentNotifier::report(QString momentId, QString reason)
{
    const auto response = co_await service_.report(momentId, reason);
    // Only failures produce a text here; a successful report is told by the return value alone and
    // leaves the post in the feed.
    if (!response.isSuccess())
        fail(response.isRetryable()
                 ? pickText("举报失败，请检查网络连接", "檢舉失敗，請檢查網路連線",
                            "Report failed. Check your network connection.")
                 : localizeServerMessage(response.message, {"举报失败，请重试", "檢舉失敗，請重試",
                                                            "Report failed. Please try again."}));
    co_return response.isSuccess();
}

} // namespace jorvex
