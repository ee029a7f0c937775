/*
 * Turns socket events and media signals into prompts, notices and session changes, whichever page
 * is open. The constructor does the wiring; invitations and join requests then run as coroutines
 * that must first pass isNews, so a repeated frame asks nothing. Their prompts carry their
 * meeting's end from ends_, and the "meeting_ended" handler sets it off, which closes them
 * unanswered. The sets of seen keys last as long as this object, so each account starts with empty
 * ones.
 */
#include "features/meeting/MeetingEvents.h"

#include "core/async/Await.h"
#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "core/utils/PublicIdentity.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

// Waited between the answer to an invitation and the push of the meeting page, so that the prompt
// can leave the screen first.
constexpr Duration dialogExitTime = 200ms;

QString personName(const Json& name)
{
    return name.text(localized("member"));
}

// Its key is not "join", so choosing it ends offerInvitation without opening anything.
MobileAction later()
{
    return {"later", localized("later")};
}

} // namespace

// Constructing the object is what registers the handlers, so something must ask for this provider
// once per account; the account hook in MeetingFeature.cpp does.
const Provider<MeetingEvents> meetingEventsProvider{
    Lifetime::account, [] {
        return std::make_unique<MeetingEvents>(webSocketServiceProvider(), meetingServiceProvider(),
                                               meetingSessionProvider(), chatListProvider(),
                                               meetingMediaSessionProvider(), meetingEndsProvider());
    }};

QString meetingInvitationText(const Json& frame)
{
    // Whatever is not "voice" reads as a video meeting.
    const auto kind = frame["meeting_type"].text() == "voice"
                          ? pickText("语音群会议", "語音群會議", "Voice Group Meeting")
                          : pickText("视频群会议", "視頻群會議", "Video Group Meeting");
    const auto text = personName(frame["inviter_name"]) +
                      pickText(" 邀请你加入", " 邀請你加入", " invited you to join ") + kind;
    // The title is tested trimmed but shown as sent: "  " adds nothing, while "Plan" puts the
    // separator and "Plan" after the sentence.
    const auto title = frame["title"].text();
    return title.trimmed().isEmpty() ? text : text + localized("label_separator") + title;
}

// session and ends are captured by reference in the handlers rather than kept as members, so both
// must outlive those handlers.
MeetingEvents::MeetingEvents(WebSocketService& socket, MeetingService& meetings,
                             MeetingSessionService& session, const ChatListNotifier& chats,
                             MeetingMediaSession& media, MeetingEnds& ends)
    : meetings_(meetings), chats_(chats), ends_(ends)
{
    // The media session has stopped; an open page closes by itself.
    connect(&media, &MeetingMediaSession::removedByHost, this, [] {
        AppSnackBar::plain(pickText("你已被主持人移出会议", "你已被主持人移出會議",
                                    "You were removed from the meeting by the host"));
    });
    connect(&media, &MeetingMediaSession::forcedOut, this,
            [](const QString&, int reason) { AppSnackBar::plain(meetingForcedExitNotice(reason)); });
    socket.registerHandler("meeting_invite", this, [this](const Json& frame) { offerInvitation(frame); });
    socket.registerHandler("meeting_join_request", this,
                           [this](const Json& frame) { reviewJoinRequest(frame); });
    // What still asks about the meeting closes with it, wherever it was asked.
    socket.registerHandler("meeting_ended", this, [&session, &ends](const Json& frame) {
        const auto meetingId = frame["meeting_id"].text();
        // The prompts of whichever meeting ended are closed, but the session is cleared only if it
        // belongs to that meeting; the end of another one must not drop the meeting the user is
        // in.
        ends.end(meetingId);
        if (session.isCurrent(meetingId))
            session.clear();
    });
    socket.registerHandler("meeting_title_updated", this, [&session](const Json& frame) {
        const auto meetingId = frame["meeting_id"].text(), title = frame["title"].text();
        // A blank title is dropped here, so that it cannot replace the name the session holds.
        if (!meetingId.isEmpty() && !title.trimmed().isEmpty())
            session.updateTitle(meetingId, title);
    });
}

// Decides and records in one step: a frame that passes has its key stored, so the next one for the
// same meeting and person fails. Meeting "m1" and user "u7" give the key "m1:u7". A frame held
// back because its chat is open is not stored, so a later one can still ask once another chat is
// showing.
bool MeetingEvents::isNews(const Json& frame, const QString& userId, QSet<QString>& seen,
                           bool openChatAsks) const
{
    const auto meetingId = frame["meeting_id"].text(), chatId = frame["chat_id"].text();
    const QString key = meetingId + ':' + userId;
    const bool askedThere = openChatAsks && !chatId.isEmpty() && chatId == chats_.alerts().activeChatId();
    if (meetingId.isEmpty() || askedThere || seen.contains(key))
        return false;
    seen.insert(key);
    return true;
}

// The frame is taken by value because it is read again after the prompt has suspended the
// coroutine, when the handler's own reference may no longer be valid.
Task<> MeetingEvents::offerInvitation(Json frame)
{
    if (!isNews(frame, frame["inviter_id"].text(), seenMeetingInvites_))
        co_return;
    const Prompt invitation{
        .title = pickText("群会议邀请", "群會議邀請", "Group Meeting Invitation"),
        .message = meetingInvitationText(frame),
        .actions = {later(), {"join", localized("join")}},
        .icon = "groups",
        .unasked = true,
        .endsWith = ends_.of(frame["meeting_id"].text()),
    };
    // Any other outcome stops here, and as the key is already stored, this person's invitation to
    // this meeting is not offered again.
    if (co_await showPrompt(invitation) != "join")
        co_return;
    co_await delay(dialogExitTime);
    appRouterProvider().push(makeAddress({"meeting", frame["meeting_id"].text()}));
}

Task<> MeetingEvents::reviewJoinRequest(Json frame)
{
    const auto userId = frame["request_user_id"].text();
    // The open conversation offers its meeting's invitations itself, but nothing there asks a host about a
    // join request: it is announced once, so it is asked here whichever chat is open.
    if (userId.isEmpty() || !isNews(frame, userId, seenJoinRequests_, false))
        co_return;
    const auto name = publicIdentityValue(frame["request_name"].text());
    const Prompt request{
        .title = pickText("入会申请", "入會申請", "Join Request"),
        .message = (name.isEmpty() ? localized("meeting_participant") : name) +
                   pickText(" 申请加入会议，是否同意？", " 申請加入會議，是否同意？",
                            " wants to join the meeting. Approve?"),
        .actions = {{"later", pickText("稍后处理", "稍後處理", "Later")},
                    {"decline", localized("decline")},
                    {"approve", pickText("同意", "同意", "Approve")}},
        .icon = "person_add",
        .unasked = true,
        .endsWith = ends_.of(frame["meeting_id"].text()),
    };
    // The request is announced once, so while the server has not had the answer, the host is asked again.
    for (;;) {
        const auto answer = co_await showPrompt(request);
        // Putting the request off, or the meeting's end closing the prompt, sends nothing to the
        // server.
        if (answer != "approve" && answer != "decline")
            co_return;
        const bool approve = answer == "approve";
        const auto reply = co_await meetings_.reviewJoinRequest(frame["meeting_id"].text(), userId, approve);
        if (reply.isSuccess()) {
            AppSnackBar::plain(approve
                                   ? pickText("已同意入会申请", "已同意入會申請", "Join request approved")
                                   : pickText("已拒绝入会申请", "已拒絕入會申請", "Join request rejected"));
            co_return;
        }
        AppSnackBar::plain(localizeServerMessage(
            reply.message, {"处理申请失败", "處理申請失敗", "Failed to review the request"}));
        // A failure that cannot be retried ends the loop after its message. After a retryable one
        // the same prompt opens anew, so the host may also change the answer.
        if (!reply.isRetryable())
            co_return;
    }
}

} // namespace jorvex
