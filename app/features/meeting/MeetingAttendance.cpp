#include "features/meeting/MeetingAttendance.h"

#include "core/async/Await.h"
#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "domain/meeting/MeetingMediaSession.h"
#include "features/meeting/MeetingErrors.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

constexpr Duration closingPause = 600ms;
constexpr Duration cancelledEndPause = 300ms;

/// The client's own words for a request that it cancelled, in any of the interface's languages.
bool wasCancelled(const QString& message)
{
    return message.contains("请求已取消") || message.contains("請求已取消") ||
           message.contains("Request was cancelled.");
}

} // namespace

Task<> MeetingAttendance::join()
{
    if (page_.isBusy())
        co_return;
    setBusy(true, true);
    const auto reply = co_await meetings_.joinMeeting(page_.meetingId());
    if (reply.isSuccess())
        page_.standingChanged();
    // The server lists the user in the meeting from now on, unless her media fails and leaves it again.
    bool admitted = false;
    if (reply.isSuccess() && reply.data && reply.data->approvalRequired) {
        AppSnackBar::plain(meetingWaitingForApproval());
    } else if (reply.isSuccess() && reply.data) {
        media_.clearGivenUp();
        co_await media_.follow(page_.meetingId());
        const auto outcome = co_await media_.join(*reply.data);
        admitted = outcome != MeetingJoinOutcome::failed;
        if (outcome == MeetingJoinOutcome::connected)
            AppSnackBar::plain(pickText("已加入会议", "已加入會議", "Joined the meeting"));
        else if (outcome == MeetingJoinOutcome::connecting)
            AppSnackBar::plain(pickText("正在连接会议音视频…", "正在連接會議音訊與視訊…",
                                        "Connecting to meeting audio and video…"));
    } else {
        AppSnackBar::plain(
            friendlyMeetingError(reply.message, {"加入会议失败", "加入會議失敗", "Failed to join meeting"}));
    }
    // From here the detail decides about the media, as it does after any other request. The join itself
    // lasts until the page has read what it did: the room may be entered long before that read answers,
    // and Join would be offered meanwhile to a user who is in the meeting.
    drivesMedia_ = false;
    co_await readWhatItDid(admitted);
    setBusy(false);
}

Task<> MeetingAttendance::readWhatItDid(bool changed)
{
    // Until a read answers, the page holds the meeting as it was before the request. The page is busy
    // meanwhile, and its back asks the user to wait: while the server stays out of reach, the reads give up
    // after the longest pause, so that she can leave the page.
    if (changed)
        co_await page_.readStanding();
    else
        co_await page_.reload(true);
}

void MeetingAttendance::setBusy(bool busy, bool joining)
{
    joining_ = drivesMedia_ = joining;
    page_.setBusy(busy);
}

bool MeetingAttendance::mustConfirmExit() const
{
    if (joining_ || media_.isBusy())
        return true;
    return page_.joined();
}

Task<> MeetingAttendance::confirmExit(bool closeAfter)
{
    if (exitPromptOpen_)
        co_return;
    if (page_.isBusy()) {
        AppSnackBar::plain(pickText("正在处理会议请求，请稍候。", "正在處理會議請求，請稍候。",
                                    "A meeting request is in progress. Please wait."));
        co_return;
    }
    exitPromptOpen_ = true;
    const bool host = page_.isHost();
    const auto answer = co_await showPrompt({
        .title = pickText("离开会议？", "離開會議？", "Leave meeting?"),
        .message =
            host ? pickText("你是主持人，离开会结束所有人的会议。", "你是主持人，離開會結束所有人的會議。",
                            "As host, leaving ends the meeting for everyone.")
                 : pickText("离开后将断开本次会议的音视频。", "離開後將斷開本次會議的音訊與視訊。",
                            "Leaving will disconnect meeting audio and video."),
        .actions = {{"stay", pickText("留在会议", "留在會議", "Stay in meeting")},
                    {"leave", host ? pickText("结束并离开", "結束並離開", "End and leave")
                                   : localized("leave_meeting")}},
        .endsWith = page_.end(),
    });
    if (answer == "leave")
        co_await leave(closeAfter);
    exitPromptOpen_ = false;
}

Task<bool> MeetingAttendance::leave(bool closeAfter)
{
    if (page_.isBusy())
        co_return false;
    setBusy(true);
    const auto departure = media_.depart(page_.meetingId());
    const auto reply = co_await meetings_.leaveMeeting(page_.meetingId());
    if (!reply.isSuccess()) {
        setBusy(false);
        AppSnackBar::plain(
            friendlyMeetingError(reply.message, {"离开会议失败", "離開會議失敗", "Failed to leave meeting"}));
        co_return false;
    }
    page_.standingChanged();
    co_await media_.teardown();
    session_.clear();
    AppSnackBar::plain(localized("left_meeting"));
    if (closeAfter) {
        page_.close();
        co_return true;
    }
    co_await readWhatItDid(true);
    setBusy(false);
    co_return true;
}

Task<> MeetingAttendance::end()
{
    if (page_.isBusy())
        co_return;
    const auto answer = co_await showPrompt({
        .title = localized("end_meeting_title"),
        .message = pickText("确认结束当前会议吗？", "確認結束目前會議嗎？", "End this meeting now?"),
        .actions = {{"cancel", localized("cancel")}, {"end", localized("end_meeting_short")}},
        .endsWith = page_.end(),
    });
    if (answer != "end")
        co_return;
    setBusy(true);
    const auto departure = media_.depart(page_.meetingId());
    const auto reply = co_await meetings_.endMeeting(page_.meetingId());
    setBusy(false);
    if (reply.isSuccess()) {
        page_.standingChanged();
        page_.showEnded(reply.data["end_reason"].text());
        session_.clear();
        co_await media_.teardown();
    } else {
        // A request that was cancelled on its way is sent once more; the reload that follows an end
        // that then succeeds finds the meeting ended and stops the media.
        std::optional<ApiResponse<>> again;
        if (wasCancelled(reply.message)) {
            co_await delay(cancelledEndPause);
            again = co_await meetings_.endMeeting(page_.meetingId());
        }
        if (!again || !again->isSuccess()) {
            AppSnackBar::plain(friendlyMeetingError(
                reply.message, {"结束会议失败", "結束會議失敗", "Failed to end meeting"}));
            co_return;
        }
        page_.standingChanged();
        page_.showEnded(again->data["end_reason"].text());
        session_.clear();
    }
    AppSnackBar::plain(localized("meeting_ended"));
    co_await delay(closingPause);
    co_await page_.reload(true);
}

} // namespace jorvex
