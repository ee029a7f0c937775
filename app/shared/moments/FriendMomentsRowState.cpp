/*
 * Gathers up to four covers from a user's posts, after the system settings and a block check allow
 * it. Each load clears the row first and takes a ticket; a ticket found outdated after a request
 * ends the load, so a late answer for an earlier id cannot fill the row.
 */
#include "shared/moments/FriendMomentsRowState.h"

#include "core/services/moments/MomentService.h"
#include "core/services/session/SystemSettingsService.h"

namespace jorvex {

constexpr qsizetype coverLimit = 4;

FriendMomentsRowState::FriendMomentsRowState(QObject* parent) : PageState(parent)
{
    connect(this, &FriendMomentsRowState::userIdChanged, this, [this] { load(); });
}

void FriendMomentsRowState::start()
{
    load();
}

Task<> FriendMomentsRowState::load()
{
    const auto ticket = loads_.next();
    const auto author = userId_.trimmed();
    covers_.clear();
    available_ = false;
    emit changed();
    if (author.isEmpty() || !systemSettingsProvider().value().showMomentProfile)
        co_return;

    auto& api = apiClientProvider();
    const auto blocked =
        co_await api.get(ApiPath("user/blocked/check").with("user_id", author), {.fresh = true});
    // Only an explicit false passes, so an answer without a readable flag counts as blocked.
    if (!loads_.isCurrent(ticket) || !blocked.isSuccess() || blocked.data["is_blocked"].tryBoolean() != false)
        co_return;
    available_ = true;
    emit changed();

    const auto page = co_await momentServiceProvider().userMoments(author, 1);
    if (!loads_.isCurrent(ticket) || !page.isSuccess() || !page.data)
        co_return;
    for (const auto& moment : friendPosts(*page.data, author)) {
        covers_.append(momentCovers(moment));
        if (covers_.size() >= coverLimit)
            break;
    }
    // A post can bring several covers: three and three make six, which ends the loop and is cut to
    // four.
    covers_ = covers_.mid(0, coverLimit);
    emit changed();
}

} // namespace jorvex
