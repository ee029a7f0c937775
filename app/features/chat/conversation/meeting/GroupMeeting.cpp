/*
 * Follows the active meeting of one group and asks the user about invitations to its meetings.
 * Socket frames serve as a signal and do not fill in the banner: one that concerns this chat
 * requests a lookup, and the answer replaces the stored meeting as a whole. An invitation also
 * opens a prompt, and accepting it leads to the same address as joining from the banner.
 */
#include "features/chat/conversation/meeting/GroupMeeting.h"

#include "core/i18n/AppLocalizations.h"
#include "core/i18n/LanguageNotifier.h"
#include "core/router/Router.h"
#include "core/services/meeting/MeetingEnds.h"
#include "core/utils/PublicIdentity.h"
#include "core/utils/Text.h"

namespace jorvex {
namespace {

constexpr int bannerTitleLimit = 16;
constexpr int promptTitleLimit = 18;

QString invitationText(const Json& invitation)
{
    const auto inviter =
        publicDisplayName(invitation["inviter_name"].text(), pickText("群成员", "群成員", "Group Member"));
    // Any type other than "voice", a missing one included, reads as a video meeting.
    const auto kind = invitation["meeting_type"].text() == "voice" ? localized("voice_group_meeting")
                                                                   : localized("video_group_meeting");
    return inviter + pickText(" 邀请你加入", " 邀請你加入", " invited you to join the ") + kind;
}

} // namespace

QString compactMeetingTitle(const QString& title, int limit)
{
    const auto whole = title.trimmed();
    // Counting graphemes keeps an emoji or an accented letter in one piece. With a limit of 16, a
    // title of 16 stays whole and one of 20 becomes its first 16 and three dots.
    const auto start = firstGraphemes(whole, limit);
    return start == whole ? whole : start + "...";
}

GroupMeeting::GroupMeeting(const ConversationContext& context, MeetingService& meetings,
                           WebSocketService& socket)
    : context_(context), meetings_(meetings)
{
    if (!context.isGroup())
        return;
    // The handlers capture the type as a pointer, which stays valid because it points to a string
    // literal.
    for (const auto* type : {"meeting_started", "meeting_ended", "meeting_invite", "meeting_title_updated"})
        socket.registerHandler(type, this, [=, this](const Json& frame) { onEvent(type, frame); });
    // The fallback texts are picked when the getters run, so a new language has to announce a
    // change.
    connect(&languageProvider(), &LanguageNotifier::changed, this, &GroupMeeting::changed);
}

QString GroupMeeting::title() const
{
    return firstNonBlank({compactMeetingTitle(meeting_.title, bannerTitleLimit),
                          pickText("群会议进行中", "群會議進行中", "Group Meeting in Progress")});
}

QString GroupMeeting::hostLine() const
{
    const auto host = meeting_.hostName.trimmed();
    return host.isEmpty() ? pickText("点击可直接进入", "點擊可直接進入", "Tap to join directly")
                          : pickText("主持人：", "主持人：", "Host: ") + host;
}

void GroupMeeting::load()
{
    if (context_.isGroup())
        lookups_.request();
}

Task<> GroupMeeting::fetch()
{
    const auto response = co_await meetings_.getActiveMeeting(context_.chatId());
    // A failed lookup also resets the meeting to its defaults, so no earlier meeting is kept.
    meeting_ = response.isSuccess() && response.data ? *response.data : MeetingActiveInfo();
    emit changed();
}

void GroupMeeting::onEvent(const QString& type, const Json& frame)
{
    // The fields may sit under "data" or directly in the frame. A frame without a chat id is
    // accepted as well.
    const auto payload = frame["data"].isObject() ? frame["data"] : frame;
    const auto chatId = payload["chat_id"].text();
    if (!chatId.isEmpty() && chatId != context_.chatId())
        return;
    if (type == "meeting_invite")
        promptInvitation(payload);
    // The prompt is not awaited, so the lookup is requested even while the user is still deciding.
    load();
}

Task<> GroupMeeting::promptInvitation(Json invitation)
{
    const auto meetingId = invitation["meeting_id"].text();
    const QString key = meetingId + ':' + invitation["inviter_id"].text();
    if (meetingId.isEmpty() || prompted_.contains(key))
        co_return;
    // Noted before the first wait, so a repeated frame cannot open a second prompt meanwhile. The
    // key joins meeting and inviter: after "m1:u2", an invitation from u3 to m1 still asks.
    prompted_.insert(key);

    const auto title = compactMeetingTitle(invitation["title"].text(context_.title()), promptTitleLimit);
    auto prompt = sheetPage("Jorvex.Conversation/MeetingInvitePrompt",
                            {{"message", invitationText(invitation)}, {"title", title}});
    // An invitation to a meeting that has ended goes with it.
    prompt.endsWith = meetingEndsProvider().of(meetingId);
    const auto answer = co_await appRouterProvider().show(prompt);
    if (answer.toBool())
        open(meetingId);
}

void GroupMeeting::open(const QString& meetingId) const
{
    appRouterProvider().push(
        makeAddress({"meeting", meetingId}, {{"chat_id", context_.chatId()}, {"name", context_.title()}}));
}

} // namespace jorvex
