/*
 * Keeps a pointer to the current account's meeting session and turns its changes into one signal,
 * on which the view reads the pill's values again. A change of account moves that pointer, and
 * without an account every value falls back to false or empty. Opening the meeting and leaving or
 * ending it both start from the session's state and do nothing while it has no meeting id.
 */
#include "features/meeting/MeetingOverlayState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/i18n/LanguageNotifier.h"
#include "core/network/ServerMessages.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "core/services/meeting/MeetingEnds.h"
#include "domain/meeting/MeetingMediaSession.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {

MeetingOverlayState::MeetingOverlayState(QObject* parent) : QObject(parent)
{
    auto& container = appContainer();
    // The pointer is cleared before the signal goes out, so that whoever reads the values in
    // response already finds no session.
    connect(&container, &Container::accountClosing, this, [this] {
        if (session_)
            disconnect(session_, nullptr, this, nullptr);
        session_ = nullptr;
        emit changed();
    });
    connect(&container, &Container::accountChanged, this, &MeetingOverlayState::follow);
    // The title's fallback is in the interface's language.
    connect(&languageProvider(), &LanguageNotifier::changed, this, &MeetingOverlayState::changed);
    // An account that is already open sends no signal here, so its session is picked up directly.
    follow();
}

void MeetingOverlayState::follow()
{
    // Without this, a second call for the same session would connect it twice and emit each change
    // twice.
    if (session_)
        disconnect(session_, nullptr, this, nullptr);
    session_ = appContainer().accountId().isEmpty() ? nullptr : &meetingSessionProvider();
    if (session_)
        connect(session_, &MeetingSessionService::changed, this, &MeetingOverlayState::changed);
    emit changed();
}

QString MeetingOverlayState::countText() const
{
    if (!session_)
        return {};
    // With 3 participants and a maximum of 50 this gives "3/50".
    const auto& state = session_->state();
    return QString::number(state.participantCount) + "/" + QString::number(state.maxParticipants);
}

void MeetingOverlayState::open()
{
    if (!session_ || session_->state().meetingId.isEmpty())
        return;
    // A copy, so that the address below is built from the state as it was before the session is
    // changed.
    const auto state = session_->state();
    session_->setMinimized(false);
    QList<std::pair<QString, QString>> query;
    if (!state.chatId.isEmpty())
        query.append({"chat_id", state.chatId});
    if (!state.chatName.isEmpty())
        query.append({"name", state.chatName});
    appRouterProvider().push(makeAddress({"meeting", state.meetingId}, query));
}

Task<> MeetingOverlayState::leaveOrEndTask()
{
    if (!session_ || session_->state().meetingId.isEmpty())
        co_return;
    // Copied because the coroutine suspends twice below: the question, the request and the closing
    // message all keep to the same meeting and role.
    const auto state = session_->state();
    const bool host = state.isHost;
    const auto answer = co_await showPrompt({
        .title = host ? localized("end_meeting_title") : pickText("离开会议", "離開會議", "Leave Meeting"),
        .message = host ? pickText("确认结束当前群会议吗？", "確認結束目前群會議嗎？",
                                   "End the current group meeting?")
                        : pickText("确认离开当前群会议吗？", "確認離開目前群會議嗎？",
                                   "Leave the current group meeting?"),
        .actions = {{"cancel", localized("cancel")},
                    {"confirm", host ? localized("end_meeting_short") : localized("leave_meeting_short")}},
        .endsWith = meetingEndsProvider().of(state.meetingId),
    });
    // The session may have gone or stopped being visible while the prompt was open, so a
    // confirmation alone is not enough.
    if (answer != "confirm" || !shown())
        co_return;
    auto& meetings = meetingServiceProvider();
    auto& media = meetingMediaSessionProvider();
    // Noted before the request, since the media session's meeting may be a different one by the
    // time the reply comes.
    const bool ownMedia = media.meetingId() == state.meetingId;
    // Held in a local until the coroutine ends, and so across the request and each early return.
    const auto departure = media.depart(state.meetingId);
    const auto reply =
        co_await (host ? meetings.endMeeting(state.meetingId) : meetings.leaveMeeting(state.meetingId));
    // The account may have closed during the request, which leaves no session to clear.
    if (!session_)
        co_return;
    // A refusal leaves the session and the media as they are, so the user can try again from the
    // pill.
    if (!reply.isSuccess()) {
        AppSnackBar::plain(host ? localizeServerMessage(reply.message, {"结束会议失败", "結束會議失敗",
                                                                        "Failed to end the meeting"})
                                : localizeServerMessage(reply.message, {"离开会议失败", "離開會議失敗",
                                                                        "Failed to leave the meeting"}));
        co_return;
    }
    session_->clear();
    // Whoever has left stops publishing at once, instead of when the server puts them out.
    if (ownMedia)
        media.teardown();
    AppSnackBar::plain(host ? localized("meeting_ended") : localized("left_meeting"));
}

} // namespace jorvex
