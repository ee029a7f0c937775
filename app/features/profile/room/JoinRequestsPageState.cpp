/*
 * Fills the review list from the server, sends each decision and loads the list again after it, so
 * the rows come from the server's answer and not from local removal. The badge counter asks the
 * same service for the same requests but keeps only their number. Failures end as a list in its
 * failed state, a snack bar or a count of zero.
 */
#include "features/profile/room/JoinRequestsPageState.h"

#include "core/async/Clock.h"
#include "core/i18n/AppLocalizations.h"
#include "core/i18n/RelativeTime.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/services/api/ChatMemberService.h"

namespace jorvex {

QString joinRequestAge(const QDateTime& time, const QDateTime& now, AppLanguage language)
{
    // Weeks are switched off, so ages do not turn into a number of weeks.
    return relativeTime(time, now, {.weeks = false, .wordedUnits = true}, language);
}

QString pendingCountText(int count)
{
    // Zero and negative counts give an empty string; 99 still shows as a number, 100 becomes
    // "99+".
    if (count <= 0)
        return {};
    return "（" + (count > 99 ? QStringLiteral("99+") : QString::number(count)) + "）";
}

QString JoinRequestsPageState::ageOf(const QDateTime& time, int language) const
{
    return joinRequestAge(time, Clock::now(), AppLanguage(language));
}

Task<> JoinRequestsPageState::load()
{
    requests_.setLoading();
    const auto response = co_await chatMemberServiceProvider().getJoinRequests(argument("chatId"));
    if (!response.isSuccess() || !response.data) {
        // Old rows are dropped before the failure is set, so none stay open to review after a
        // failed load.
        requests_.assign({});
        requests_.setFailed(
            localizeServerMessage(response.message, {"加载失败", "載入失敗", "Loading failed"}));
        co_return;
    }
    QList<JoinRequestRow> rows;
    for (const auto& request : *response.data) {
        // The trimmed copy only tests for a blank nickname. A group then shows the localized word
        // for a user; a channel keeps the nickname as it came.
        const auto name = request.nickname.trimmed();
        rows.append(
            {.id = request.id,
             .name = name.isEmpty() && !argument<bool>("channel") ? localized("user") : request.nickname,
             .username = request.username,
             .avatar = request.avatar,
             .createdAt = request.createdAt});
    }
    requests_.assign(rows);
    requests_.setLoaded();
}

Task<> JoinRequestsPageState::reviewTask(QString requestId, bool approve)
{
    const auto response =
        co_await chatMemberServiceProvider().reviewJoinRequest(argument("chatId"), requestId, approve);
    if (!response.isSuccess()) {
        AppSnackBar::plain(
            localizeServerMessage(response.message, {"操作失败", "操作失敗", localized("failed")}));
        // A failed review leaves the list as it was.
        co_return;
    }
    AppSnackBar::plain(approve ? pickText("已通过申请", "已通過申請", "Request approved")
                               : pickText("已拒绝申请", "已拒絕申請", "Request rejected"));
    co_await load();
}

Task<> JoinRequestCount::ask()
{
    const auto response = co_await chatMemberServiceProvider().getJoinRequests(chatId_);
    const int count = response.isSuccess() && response.data ? int(response.data->size()) : 0;
    // Signals only on a real change: 3 after 3 is silent, while a failure after 3 gives 0 and
    // signals.
    if (std::exchange(count_, count) != count)
        emit changed();
}

} // namespace jorvex
