#include "core/services/meeting/MeetingSessionService.h"

#include "core/async/Await.h"
#include "core/i18n/AppLanguage.h"

namespace jorvex {

const Provider<MeetingSessionService> meetingSessionProvider{Lifetime::account};

void MeetingSessionService::syncFromDetail(const MeetingDetail& detail, const MeetingStanding& standing)
{
    if (!detail.isActive()) {
        if (isCurrent(detail.meetingId))
            clear();
        return;
    }
    const auto kept = isCurrent(detail.meetingId) ? state_ : MeetingSessionState();
    publish({
        .meetingId = detail.meetingId,
        .chatId = standing.chatId,
        .chatName = standing.chatName,
        .title = detail.title,
        .meetingType = detail.meetingType,
        .status = detail.status,
        .participantCount = detail.participants.size(),
        .maxParticipants = detail.maxParticipants,
        .isJoined = standing.isJoined,
        .isHost = standing.isHost,
        .isMinimized = kept.isMinimized,
        .startTime = detail.startTime.isValid() ? detail.startTime : kept.startTime,
    });
}

QString MeetingSessionState::displayTitle() const
{
    if (!title.trimmed().isEmpty())
        return title.trimmed();
    if (!chatName.trimmed().isEmpty())
        return chatName.trimmed();
    return pickText("群会议", "群會議", "Group meeting");
}

void MeetingSessionService::setMinimized(bool minimized)
{
    if (state_.meetingId.isEmpty())
        return;
    auto next = state_;
    next.isMinimized = minimized;
    publish(next);
}

void MeetingSessionService::updateTitle(const QString& meetingId, const QString& title)
{
    if (!isCurrent(meetingId))
        return;
    auto renamed = state_;
    renamed.title = title.trimmed();
    publish(renamed);
}

Task<> MeetingSessionService::releaseRoomView(QString meetingId)
{
    co_await nextTurn();
    if (isCurrent(meetingId) && !state_.isMinimized)
        clear();
}

void MeetingSessionService::publish(const MeetingSessionState& state)
{
    if (std::exchange(state_, state) != state)
        emit changed();
}

} // namespace jorvex
