/*
 * Shows one post with its comments, and carries out likes, new comments and the menu's actions on
 * it. The post may live in two places: the shared notifier's feed, which wins when it has the
 * post, and own_, the page's copy from the arguments or the server. start() settles momentId_
 * before it connects the signals and starts the reads, as the handlers and requests go by it.
 * Comments reach the list from the read, the user's own send and the notifier's signal, and are
 * matched by id so that each shows once.
 */
#include "features/moments/MomentDetailPageState.h"

#include "features/moments/MomentActions.h"
#include "features/moments/MomentNavigation.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/router/DesktopSelection.h"
#include "core/router/ProfileOpening.h"
#include "core/services/session/AuthService.h"
#include "core/services/socket/WebSocketService.h"
#include "core/utils/Text.h"

namespace jorvex {
MomentDetailPageState::MomentDetailPageState(QObject* parent)
    : PageState(parent), notifier_(momentProvider()), ownId_(authServiceProvider().userId())
{
}

void MomentDetailPageState::start()
{
    embedded_ = argument<bool>("embedded");
    const auto given = argument<QVariant>("moment");
    if (given.canConvert<Moment>())
        own_ = given.value<Moment>();
    // A post handed over brings its own id; without one, the argument names the post to fetch, and
    // own_ stays empty until load() succeeds.
    momentId_ = own_ ? own_->id : argument<QString>("momentId");
    connect(&notifier_, &MomentNotifier::changed, this, &PageState::changed);
    // The page's own copy counts what others do meanwhile too, for a post that is not in the feed.
    connect(&notifier_, &MomentNotifier::activity, this, [this](const MomentActivity& activity) {
        if (own_ && activity.momentId == momentId_) {
            own_ = withActivity(*own_, activity, notifier_.likeInFlight(momentId_));
            emit changed();
        }
    });
    connect(&notifier_, &MomentNotifier::commented, this,
            [this](const QString& momentId, const MomentComment& comment) {
                if (momentId == momentId_)
                    list(comment);
            });
    if (own_)
        notifier_.takeFresher(*own_);
    // What others did to the post while the socket was down, or before it first came up, was told to nobody.
    // The feed reads its own copy again.
    catchUps_.follow(webSocketServiceProvider(), {}, readAll(!own_));
}

Task<> MomentDetailPageState::readAll(bool withPost)
{
    // The post's request is started here but awaited last, so it overlaps with the one for the
    // comments.
    const auto post = withPost ? load() : readyTask();
    co_await loadComments();
    co_await post;
}

// own_ is the fallback for a post the feed does not hold. With neither, an empty Moment comes
// back, which is why the menus test loaded() first.
Moment MomentDetailPageState::moment() const
{
    if (const auto shown = notifier_.find(momentId_))
        return *shown;
    return own_.value_or(Moment());
}

QStringList MomentDetailPageState::textPieces() const
{
    constexpr int pieceLength = 600;
    const auto content = moment().content;
    return content.isEmpty() ? QStringList() : textChunks(content, pieceLength);
}

Task<> MomentDetailPageState::load()
{
    failure_.clear();
    emit changed();
    const auto response = co_await momentServiceProvider().moment(momentId_);
    if (response.isSuccess() && response.data) {
        own_ = *response.data;
        notifier_.takeFresher(*own_);
    } else {
        // own_ is left as it was, so a failed reread keeps the copy the page already has.
        failure_ = response.httpStatus == 404 ? pickText("动态不存在或已删除", "動態不存在或已刪除",
                                                         "This moment is gone or not visible to you.")
                                              : localized("loading_failed");
    }
    emit changed();
}

Task<> MomentDetailPageState::loadComments()
{
    const auto ticket = commentLoads_.next();
    comments_.setLoading();
    // While the list is loading, list() gathers arriving comments here; those gathered for an
    // earlier read are dropped as this one begins.
    lateComments_.clear();
    const auto response = co_await momentServiceProvider().comments(momentId_);
    // A later read of the list stands.
    if (!commentLoads_.isCurrent(ticket))
        co_return;
    if (response.isSuccess() && response.data) {
        // The server may have answered before a comment that was told meanwhile.
        auto rows = *response.data;
        // With an answer of comments 1 and 2 and late ones 2 and 3, the list becomes 1, 2, 3.
        for (const auto& comment : std::as_const(lateComments_)) {
            if (std::ranges::find(rows, comment.id, &MomentComment::id) == rows.end())
                rows.append(comment);
        }
        lateComments_.clear();
        comments_.assign(rows);
        comments_.setLoaded();
    } else {
        comments_.setFailed(pickText("评论加载失败", "評論載入失敗", "Comments could not be loaded"));
    }
}

Task<> MomentDetailPageState::toggleLike()
{
    if (liking_ || !loaded())
        co_return;
    // A post in the feed is toggled there, and own_ needs no change because moment() reads the
    // feed's copy. The liking_ flag is set just for the path below.
    if (notifier_.find(momentId_)) {
        notifier_.toggleLike(momentId_);
        co_return;
    }
    liking_ = true;
    const bool before = own_->isLiked;
    const bool after = co_await notifier_.toggleLikeWithState(momentId_, before);
    liking_ = false;
    if (after != before) {
        // Applied to own_ as it stands after the wait, so activity counted meanwhile is kept.
        own_ = own_->withLike(after);
        emit changed();
    }
}

Task<> MomentDetailPageState::sendComment()
{
    if (draft_.isEmpty() || sending_)
        co_return;
    const auto text = draft_;
    // A text whose first send may have arrived goes again under the same id, so it shows once.
    const auto requestId = unconfirmed_.second == text ? unconfirmed_.first : newMomentRequestId();
    sending_ = true;
    draft_.clear();
    emit changed();

    const auto comment = co_await notifier_.addComment(momentId_, text, requestId);
    sending_ = false;
    if (!comment) {
        // If "hi" fails under one id, sending "hi" again reuses that id, while an edited "hi!" no
        // longer matches the stored text and gets a new one.
        unconfirmed_ = {requestId, text};
        draft_ = text;
        AppSnackBar::error(!notifier_.error().isEmpty() ? notifier_.error()
                                                        : pickText("评论失败，请重试", "評論失敗，請重試",
                                                                   "Failed to comment. Please try again."));
        emit changed();
        co_return;
    }
    unconfirmed_ = {};
    // The notifier's signal may tell of the same comment; list() skips an id that the list already
    // has.
    list(*comment);
    if (own_)
        ++own_->commentCount;
    emit changed();
}

void MomentDetailPageState::list(const MomentComment& comment)
{
    // The server lists a post's comments oldest first, so a new one comes last.
    if (comments_.isLoading()) {
        // A row added now would be lost when the read's answer replaces the rows, so the comment
        // waits for loadComments() to merge it.
        lateComments_.append(comment);
        return;
    }
    if (!comments_.contains(comment.id)) {
        auto rows = comments_.rows();
        rows.append(comment);
        comments_.assign(rows);
    }
    comments_.setLoaded();
}

void MomentDetailPageState::openAuthor(const QString& userId, const QString& name, const QString& avatar)
{
    // In the shell's panel the profile takes the post's place, unless that would lose a comment being
    // written.
    openPersonProfile(userId, name, avatar, embedded_ && draft_.isEmpty());
}

Task<> MomentDetailPageState::runMenu()
{
    if (!loaded())
        co_return;
    const auto shown = moment();
    const auto chosen =
        co_await MomentActions::pick(isOwner(), shown.visibility == MomentVisibility::privateAudience);
    if (!chosen.isEmpty())
        co_await carryOut(chosen);
}

Task<> MomentDetailPageState::runMenuAt(QPointF pointer, QSizeF window)
{
    if (!loaded())
        co_return;
    const auto chosen = co_await MomentActions::pickAt(pointer, window, isOwner());
    if (!chosen.isEmpty())
        co_await carryOut(chosen);
}

Task<> MomentDetailPageState::carryOut(QString action)
{
    // The place is detail even when the choice came from the menu at the pointer, so the questions
    // and report reasons are those of the post's own page.
    if (co_await MomentActions::carryOut(notifier_, action, moment(), MomentActionPlace::detail))
        leave();
}

// An embedded page is the content of the shell's panel, so it goes by emptying the panel instead
// of closing itself.
void MomentDetailPageState::leave()
{
    if (embedded_)
        desktopSelectionProvider().setPanel({});
    else
        close();
}

} // namespace jorvex
