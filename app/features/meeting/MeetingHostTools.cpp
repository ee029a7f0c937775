/*
 * Carries out the host's actions on a meeting as coroutines that reach the page only through the
 * functions in page_. They suspend at menus, prompts, sheets and requests, and the page's detail
 * may be replaced or gone meanwhile, so what is needed later is copied first or read again. What
 * they open carries page_.end(), with which it closes unanswered. Renaming and inviting hold the
 * page's busy flag just around their request, while muting and handing on the role do not touch
 * it.
 */
#include "features/meeting/MeetingHostTools.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "core/utils/PublicIdentity.h"
#include "domain/chat/list/ChatEntries.h"
#include "features/meeting/MeetingPageState.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

// Handed to the title editor as its maximum; rename() does not check the length again.
constexpr int titleLimit = 40;

} // namespace

// Compares by user id alone. With members a, b and c, the user a, and a participant b who has
// left, only c remains. A member without an id is dropped, since an invitation is sent by id.
QList<ChatMember> meetingInviteCandidates(const QList<ChatMember>& members, const MeetingDetail& detail,
                                          const QString& userId)
{
    QList<ChatMember> candidates;
    for (const auto& member : members) {
        const bool listed = std::ranges::any_of(detail.participants, [&](const MeetingParticipant& person) {
            return person.userId == member.userId;
        });
        if (!member.userId.isEmpty() && member.userId != userId && !listed)
            candidates << member;
    }
    return candidates;
}

// The functions in page are called for as long as these tools live, across suspensions too, so
// whatever they capture must last that long.
MeetingHostTools::MeetingHostTools(QObject* parent, MeetingService& meetings, MeetingHostPage page)
    : QObject(parent), meetings_(meetings), page_(std::move(page))
{
}

// Builds the menu from the participant's state at this moment and then runs the chosen action.
// Without a detail, or when it does not list the user, no menu opens.
Task<> MeetingHostTools::memberMenu(QString userId, QRectF anchor)
{
    const auto& detail = page_.detail();
    if (!detail)
        co_return;
    const auto found = std::ranges::find(detail->participants, userId, &MeetingParticipant::userId);
    if (found == detail->participants.end())
        co_return;
    // A copy, because found points into the page's detail, which a reload may replace while the
    // menu is open.
    const auto participant = *found;
    QList<MobileAction> actions{{"mute_audio",
                                 participant.mutedAudio
                                     ? pickText("取消音频静音", "取消音訊靜音", "Unmute Audio")
                                     : pickText("音频静音", "音訊靜音", "Mute Audio"),
                                 participant.mutedAudio ? "mic" : "mic_off"}};
    if (detail->meetingType == "video")
        actions << MobileAction{"mute_video",
                                participant.mutedVideo ? localized("meeting_video_on")
                                                       : localized("meeting_video_off"),
                                participant.mutedVideo ? "videocam" : "videocam_off"};
    // The role can go only to another person who is in the meeting: someone merely invited,
    // someone who left and the user's own row do not get this entry.
    if (participant.role != "host" && participant.status == "joined" && participant.userId != page_.userId())
        actions << MobileAction{"transfer_host", localized("transfer_host"), "admin_panel_settings"};
    const auto key = co_await showQuickActions(anchor, actions, {}, {}, page_.end());
    // The value sent is the opposite of the state copied before the menu opened, so it does what
    // the clicked label said even if the detail has changed since. Only the field for the chosen
    // device is set.
    if (key == "mute_audio")
        co_await toggleMute(participant, {.audio = !participant.mutedAudio});
    else if (key == "mute_video")
        co_await toggleMute(participant, {.video = !participant.mutedVideo});
    else if (key == "transfer_host")
        co_await transferHost(participant);
}

Task<> MeetingHostTools::toggleMute(MeetingParticipant participant, MeetingMute mute)
{
    const auto reply = co_await meetings_.muteMember(page_.meetingId(), participant.userId, mute);
    if (!reply.isSuccess()) {
        AppSnackBar::plain(friendlyMeetingError(reply.message, {"操作失败", "操作失敗", "Operation failed"}));
        co_return;
    }
    AppSnackBar::plain(pickText("成员状态已更新", "成員狀態已更新", "Member status updated"));
    page_.reload();
}

Task<> MeetingHostTools::transferHost(MeetingParticipant participant)
{
    const auto name = publicDisplayName(participant.userName, localized("meeting_participant"));
    const bool confirmed = co_await confirm({
        .title = localized("transfer_host"),
        .message = pickText("确认将主持人转移给 " + name + " 吗？", "確認將主持人轉移給 " + name + " 嗎？",
                            "Transfer host privileges to " + name + "?"),
        .confirmLabel = localized("confirm"),
        .endsWith = page_.end(),
    });
    if (!confirmed)
        co_return;
    const auto reply = co_await meetings_.transferHost(page_.meetingId(), participant.userId);
    if (!reply.isSuccess()) {
        AppSnackBar::plain(
            friendlyMeetingError(reply.message, {"转移失败", "轉移失敗", "Failed to transfer host"}));
        co_return;
    }
    AppSnackBar::plain(pickText("主持人已转移", "主持人已轉移", "Host transferred"));
    // Here the page is told who took over instead of being asked to reload, because the user has
    // lost the host role and the page must learn that too.
    page_.handedOn(participant.userId);
}

Task<> MeetingHostTools::rename()
{
    const auto& detail = page_.detail();
    if (!detail)
        co_return;
    // Copied before the editor opens; the detail is not read again afterwards, so a reload in
    // between does no harm to the comparison below.
    const auto current = detail->title.trimmed();
    const auto edited = co_await showConversationTextEditor({
        .title = pickText("编辑会议名称", "編輯會議名稱", "Edit Meeting Title"),
        .label = pickText("会议名称", "會議名稱", "Meeting Title"),
        .hint = pickText("请输入会议名称", "請輸入會議名稱", "Enter a meeting title"),
        .initialValue = detail->title,
        .confirmLabel = localized("save"),
        .maxLength = titleLimit,
        .endsWith = page_.end(),
    });
    // An edit that changes nothing but outer spaces sends no request: " Plan " for "Plan" ends
    // here. The busy flag is read only after the editor has closed, as another request may have
    // started while it was open.
    if (!edited || edited->trimmed().isEmpty() || edited->trimmed() == current || page_.isBusy())
        co_return;
    page_.setBusy(true);
    const auto reply = co_await meetings_.updateMeetingTitle(page_.meetingId(), edited->trimmed());
    // Released before the reply is examined, so that the early return after a failure does not
    // leave the page busy.
    page_.setBusy(false);
    if (!reply.isSuccess()) {
        AppSnackBar::plain(friendlyMeetingError(
            reply.message, {"修改会议名称失败", "修改會議名稱失敗", "Failed to update meeting title"}));
        co_return;
    }
    AppSnackBar::plain(pickText("会议名称已更新", "會議名稱已更新", "Meeting title updated"));
    page_.reload();
}

Task<> MeetingHostTools::invite()
{
    if (page_.isBusy() || !page_.detail())
        co_return;
    const auto chatId = page_.chatId();
    if (chatId.isEmpty()) {
        AppSnackBar::plain(
            pickText("当前会议未绑定群聊，无法从成员列表邀请", "目前會議未綁定群聊，無法從成員列表邀請",
                     "This meeting is not linked to a group chat, so members cannot be invited "
                     "from the member list."));
        co_return;
    }
    // Kept in a local over the wait, because hasFailed() has to speak of the same member list that
    // latest() waited for.
    auto members = chatMembersProvider(chatId);
    const auto list = co_await members->latest();
    // A failed read says so, rather than that everyone is already in the meeting.
    if (members->hasFailed()) {
        AppSnackBar::plain(pickText("加载群成员失败，请稍后重试", "載入群成員失敗，請稍後重試",
                                    "Failed to load group members. Please try again later."));
        co_return;
    }
    // Read only now, after the wait for the members: the participants may have changed during it,
    // or the detail may be gone.
    const auto& detail = page_.detail();
    if (!detail)
        co_return;
    const auto candidates = meetingInviteCandidates(list, *detail, page_.userId());
    if (candidates.isEmpty()) {
        AppSnackBar::plain(
            pickText("暂无可邀请成员（群成员已全部在会议中）", "暫無可邀請成員（群成員已全部在會議中）",
                     "No members are available to invite. All group members are already in the "
                     "meeting."));
        co_return;
    }
    // The sheet takes plain maps; their keys must stay those that MeetingInviteSheetState::list()
    // reads.
    QVariantList people;
    for (const auto& member : candidates)
        people << QVariantMap{{"id", member.userId},
                              {"nickname", member.nickname},
                              {"username", member.username},
                              {"avatar", member.avatar}};
    auto sheet = sheetPage("Jorvex.Meeting/MeetingInviteSheet", {{"candidates", people}});
    sheet.endsWith = page_.end();
    const auto chosen = (co_await appRouterProvider().show(sheet)).toStringList();
    // "Skip" closes the sheet with an empty list and a cancelled sheet converts to one, so neither
    // sends a request. The busy flag is tested again because the sheet may have been open for
    // long.
    if (chosen.isEmpty() || page_.isBusy())
        co_return;
    page_.setBusy(true);
    const auto reply = co_await meetings_.inviteMembers(page_.meetingId(), chosen);
    page_.setBusy(false);
    if (!reply.isSuccess()) {
        AppSnackBar::plain(
            friendlyMeetingError(reply.message, {"邀请失败", "邀請失敗", "Failed to send invitations"}));
        co_return;
    }
    AppSnackBar::plain(pickText("邀请已发送", "邀請已發送", "Invitations sent"));
    page_.reload();
}

} // namespace jorvex
