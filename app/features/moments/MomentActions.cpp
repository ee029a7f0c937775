/*
 * Offers the actions on a post, asks for confirmation or a reason where one is due, sends the
 * request and tells the user the outcome. The pickers give back the key of a MobileAction and
 * carryOut() branches on that same key, so a key changed in entries() must change there too. The
 * MomentActionPlace steers wording, confirmation and route: the feed's sheet hides and reports
 * through the moment service itself, while the other places go through the notifier. The pages act
 * on the bool that comes back.
 */
#include "features/moments/MomentActions.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/router/DesktopSelection.h"

namespace jorvex {
namespace {

// menuPlace() reckons with this width when it keeps the menu clear of the window's right edge.
constexpr qreal menuWidth = 180;

QString failedText(MomentActionPlace place)
{
    return place == MomentActionPlace::feedMenu ? localized("operation_failed")
                                                : localized("moment_action_failed");
}

QString hiddenText(MomentActionPlace place)
{
    return place == MomentActionPlace::feedSheet
               ? pickText("已屏蔽此动态", "已封鎖此動態", "Blocked this moment")
               : pickText("已屏蔽该动态", "已封鎖此動態", "Blocked this moment");
}

QString reportFailedText()
{
    return pickText("举报失败，请重试", "檢舉失敗，請重試", "Report failed. Please try again.");
}

/// Asks before a post goes; the post's own page words it a little differently from the feed.
Task<bool> confirmDelete(MomentActionPlace place)
{
    const bool detail = place == MomentActionPlace::detail;
    return confirm({.title = detail ? localized("confirm_delete_title")
                                    : pickText("确认删除", "確認刪除", "Delete Moment"),
                    .message = detail ? pickText("删除后将无法恢复，确定要删除这条动态吗？",
                                                 "刪除後將無法恢復，確定要刪除這條動態嗎？",
                                                 "This moment cannot be restored after deletion. Delete it?")
                                      : pickText("删除后将无法恢复，确定要删除这条动态吗？",
                                                 "刪除後將無法恢復，確定要刪除此動態嗎？",
                                                 "This cannot be undone. Delete this moment?"),
                    .confirmLabel = localized("delete"),
                    .destructive = true});
}

Task<bool> confirmBlock(QString title, QString message)
{
    return confirm({.title = title,
                    .message = message,
                    .confirmLabel = pickText("屏蔽", "封鎖", "Block"),
                    .cancelLabel = localized("cancel")});
}

QString blockFailedText(const ApiResponse<>& response)
{
    return localizeServerMessage(response.message, {"屏蔽失败", "封鎖失敗", "Failed to block"});
}

/// The feed's sheet asks first and tells the server's own reason when it refuses.
Task<bool> hideAfterAsking(MomentNotifier& notifier, Moment moment)
{
    if (!co_await confirmBlock(pickText("屏蔽动态", "封鎖動態", "Block Moment"),
                               pickText("屏蔽后将不再看到此动态，确定要屏蔽吗？",
                                        "封鎖後將不再看到此動態，確定要封鎖嗎？",
                                        "You will no longer see this moment. Block it?")))
        co_return false;
    // Asking the service directly gives the full response, whose message the error text is made
    // from; the notifier's blockMoment() yields a bool. The notifier's list is therefore updated
    // by hand below, once the server has agreed.
    const auto response = co_await momentServiceProvider().blockMoment(moment.id);
    if (!response.isSuccess()) {
        AppSnackBar::error(blockFailedText(response));
        co_return false;
    }
    notifier.removeMomentLocally(moment.id);
    AppSnackBar::show({hiddenText(MomentActionPlace::feedSheet)});
    co_return true;
}

// Works as hideAfterAsking() does, but goes by the author: the request and the local removal both
// use moment.userId, so the author's other posts leave the list as well. A declined question or a
// refused request leaves the list untouched.
Task<bool> hideAuthorAfterAsking(MomentNotifier& notifier, Moment moment)
{
    if (!co_await confirmBlock(localized("moment_block_author"),
                               pickText("屏蔽后将不再看到 %1 的所有动态，确定要屏蔽吗？",
                                        "封鎖後將不再看到 %1 的所有動態，確定要封鎖嗎？",
                                        "You will no longer see any moments from %1. Block this user?")
                                   .arg(moment.userName)))
        co_return false;
    const auto response = co_await momentServiceProvider().blockUser(moment.userId);
    if (!response.isSuccess()) {
        AppSnackBar::error(blockFailedText(response));
        co_return false;
    }
    notifier.removeUserMomentsLocally(moment.userId);
    AppSnackBar::show({MomentActions::blockedAuthorText(moment.userName)});
    co_return true;
}

/// From the feed's sheet a report only reports; the post stays.
Task<bool> reportOnly([[maybe_unused]] MomentNotifier& notifier, Moment moment)
{
    // The reason that comes back is the label in the user's language, and that text goes to the
    // server as it stands. An empty one means that nothing was picked, and nothing is sent.
    const auto reason =
        co_await MomentActions::pickReportReason(MomentActions::reportReasons(MomentActionPlace::feedSheet));
    if (reason.isEmpty())
        co_return false;
    const auto response = co_await momentServiceProvider().report(moment.id, reason);
    if (response.isSuccess())
        AppSnackBar::success(pickText("举报成功，我们会尽快处理", "檢舉成功，我們會盡快處理",
                                      "Report submitted. We will review it soon."));
    else
        AppSnackBar::error(reportFailedText());
    // False even after a successful report: the post is still in the list, so a page showing it
    // has no cause to close.
    co_return false;
}

/// Elsewhere a report also keeps the post out of the user's sight.
Task<bool> reportAndHide(MomentNotifier& notifier, Moment moment, MomentActionPlace place)
{
    const auto reason = co_await MomentActions::pickReportReason(MomentActions::reportReasons(place));
    if (reason.isEmpty())
        co_return false;
    // The order matters: the hiding is tried once the report has been accepted, so a failed report
    // leaves the post in sight. With the report in and the hiding refused, the feed's menu gets
    // false and the post's own page gets true.
    const bool reported = co_await notifier.report(moment.id, reason);
    bool hidden = false;
    if (reported)
        hidden = co_await notifier.blockMoment(moment.id);
    if (reported)
        AppSnackBar::success(pickText("举报已提交，感谢您的反馈", "檢舉已提交，感謝您的回饋",
                                      "Report submitted. Thanks for your feedback."));
    else
        AppSnackBar::error(!notifier.error().isEmpty() ? notifier.error() : reportFailedText());
    // The post's own page closes once the report is in, whether or not the hiding went through.
    co_return place == MomentActionPlace::detail ? reported : hidden;
}

} // namespace

// For the author's private post, feedSheet gives "delete" alone, while feedMenu gives "private"
// and "delete". The detail place gets the same list as the sheet, since the tests here single out
// feedMenu.
QList<MobileAction> MomentActions::entries(bool own, bool isPrivate, MomentActionPlace place)
{
    if (own) {
        QList<MobileAction> actions;
        if (!isPrivate || place == MomentActionPlace::feedMenu)
            actions.append(
                {.key = "private", .label = pickText("设为私密", "設為私密", "Set Private"), .icon = "lock"});
        actions.append(
            {.key = "delete", .label = localized("delete"), .icon = "delete_outline", .destructive = true});
        return actions;
    }
    return {{.key = "hide",
             .label = pickText("屏蔽此动态", "封鎖此動態", "Block This Moment"),
             .icon = "visibility_off"},
            {.key = "block", .label = localized("moment_block_author"), .icon = "block"},
            {.key = "report",
             .label = localized("report"),
             .icon = "outlined_flag",
             .destructive = place == MomentActionPlace::feedMenu}};
}

// Each text serves as both key and label in pickReportReason(), so what is written here in the
// user's language is also what the report sends. The menu at the pointer offers five reasons, the
// other two places six.
QStringList MomentActions::reportReasons(MomentActionPlace place)
{
    const auto explicitContent = pickText("色情低俗", "色情低俗", "Explicit or Inappropriate");
    const auto harassment = pickText("人身攻击", "人身攻擊", "Harassment or Abuse");
    const auto other = localized("other_reason");
    if (place == MomentActionPlace::feedMenu)
        return {explicitContent, pickText("违法违规", "違法違規", "Illegal or Violating Rules"),
                pickText("诈骗信息", "詐騙資訊", "Scam or Fraud"), harassment, other};
    return {pickText("垃圾广告", "垃圾廣告", "Spam or Ads"),
            explicitContent,
            pickText("政治敏感", "政治敏感", "Sensitive Political Content"),
            pickText("违法信息", "違法資訊", "Illegal Content"),
            harassment,
            other};
}

QPointF MomentActions::menuPlace(QPointF pointer, QSizeF window)
{
    // The menu starts 80 left of the pointer but no nearer than 16 to the left edge, and is then
    // pulled back if its right side would come within 16 of the other edge. In a window 1100 wide,
    // a pointer at 1000 gives 920; 920 + 180 is past 1084, so left becomes 904.
    auto left = std::max(16.0, pointer.x() - 80);
    if (left + menuWidth > window.width() - 16)
        left = window.width() - menuWidth - 16;
    auto top = pointer.y();
    // The test allows 200 for the menu's height and 100 at the bottom of the window. In a window
    // 900 high, a pointer at 600 keeps the menu at 600, as 800 is not past 800; a pointer at 650
    // moves it up to 490.
    if (top + 200 > window.height() - 100)
        top = pointer.y() - 160;
    return {left, top};
}

Task<QString> MomentActions::pick(bool own, bool isPrivate)
{
    // The post's own page uses this sheet too, and passing feedSheet suits it because entries()
    // gives the same list for detail.
    return socialChoices({.title = localized("moment_options"),
                          .actions = entries(own, isPrivate, MomentActionPlace::feedSheet),
                          .cancelLabel = localized("cancel")});
}

Task<QString> MomentActions::pickAt(QPointF pointer, QSizeF window, bool own)
{
    // The false for a private post has no effect, since entries() offers "private" in the feedMenu
    // place whatever the flag says.
    auto actions = entries(own, false, MomentActionPlace::feedMenu);
    // Starts at 1 so that the first entry stays unmarked: of three entries, the second and third
    // are separated.
    for (qsizetype index = 1; index < actions.size(); ++index)
        actions[index].separated = true;
    return showContextMenu(menuPlace(pointer, window), actions);
}

Task<QString> MomentActions::pickReportReason(QStringList reasons)
{
    QList<MobileAction> actions;
    for (const auto& reason : reasons)
        actions.append({.key = reason, .label = reason, .icon = "outlined_flag"});
    return socialChoices({.title = pickText("举报动态", "檢舉動態", "Report Moment"),
                          .actions = actions,
                          .cancelLabel = localized("cancel")});
}

// The action and the moment come by value, so they last across the waits whatever the caller does
// with its own; the notifier is held by reference and must live until the task is over. A key that
// matches no branch, an empty one included, ends in false with no message.
Task<bool> MomentActions::carryOut(MomentNotifier& notifier, QString action, Moment moment,
                                   MomentActionPlace place)
{
    if (action == "private") {
        // Success gives true here too, so the post's own page also closes after its post is set
        // private.
        const bool done = co_await notifier.setPrivate(moment.id);
        AppSnackBar::show({done ? localized("moment_set_to_private") : failedText(place)});
        co_return done;
    }
    if (action == "delete") {
        // Declining ends the action quietly: no request, no message, and false so that the page
        // stays.
        if (!co_await confirmDelete(place))
            co_return false;
        const bool done = co_await notifier.deleteMoment(moment.id);
        AppSnackBar::show({done ? localized("moment_deleted") : localized("moment_delete_failed")});
        co_return done;
    }
    if (action == "hide") {
        // The sheet takes its own path, which asks first; from the other places the request goes
        // out at once.
        if (place == MomentActionPlace::feedSheet)
            co_return co_await hideAfterAsking(notifier, moment);
        const bool done = co_await notifier.blockMoment(moment.id);
        AppSnackBar::show({done ? hiddenText(place) : failedText(place)});
        co_return done;
    }
    if (action == "block") {
        if (place == MomentActionPlace::feedSheet)
            co_return co_await hideAuthorAfterAsking(notifier, moment);
        const bool done = co_await notifier.blockUser(moment.userId);
        AppSnackBar::show({done ? blockedAuthorText(moment.userName) : failedText(place)});
        co_return done;
    }
    if (action == "report")
        co_return place == MomentActionPlace::feedSheet ? co_await reportOnly(notifier, moment)
                                                        : co_await reportAndHide(notifier, moment, place);
    co_return false;
}

void MomentActions::closeRemovedDetail(const Moment& moment, bool wholeAuthor)
{
    auto& selection = desktopSelectionProvider();
    const auto& panel = selection.panel();
    if (panel.panelType != DesktopPanelType::momentDetail)
        return;
    // With wholeAuthor the panel may show a different post from the one given: for post 5 and a
    // panel on post 8 by the same author, the post ids differ but the user ids match, and the
    // panel is cleared. Without it, post 8 stays open.
    const auto shown = panel.moment.value<Moment>();
    if (panel.targetId == moment.id || (wholeAuthor && shown.userId == moment.userId))
        selection.setPanel({});
}

QString MomentActions::blockedAuthorText(const QString& name)
{
    return pickText("已屏蔽 %1 的动态", "已封鎖 %1 的動態", "Blocked %1's moments").arg(name);
}

} // namespace jorvex
