#pragma once

#include "core/async/Task.h"
#include "core/services/meeting/MeetingRecords.h"
#include "core/state/Container.h"

namespace jorvex {

/// The meeting that the user has open or is in. An empty meetingId means that there is none.
struct MeetingSessionState {
    /// The title, else the chat's name, else "Group meeting".
    QString displayTitle() const;
    /// The pill shows: an active meeting marked as minimised.
    bool isVisible() const { return !meetingId.isEmpty() && status == "active" && isMinimized; }

    QString meetingId;
    QString chatId;
    QString chatName;
    QString title;
    QString meetingType = QStringLiteral("video");
    QString status;
    qint64 participantCount = 0;
    qint64 maxParticipants = 0;
    bool isJoined = false;
    bool isHost = false;
    /// The floating pill stands in for the meeting's page.
    bool isMinimized = false;
    QDateTime startTime;

    bool operator==(const MeetingSessionState&) const = default;
};

/// What the meeting's page knows beyond the detail.
struct MeetingStanding {
    QString chatId;
    QString chatName;
    bool isHost = false;
    bool isJoined = false;
};

/// Holds the account's one current meeting. It knows nothing of audio or video.
class MeetingSessionService : public QObject {
    Q_OBJECT

public:
    const MeetingSessionState& state() const { return state_; }
    bool isCurrent(const QString& meetingId) const { return meetingId == state_.meetingId; }

    /// An active meeting becomes the current one; the end of the current one clears it.
    void syncFromDetail(const MeetingDetail& detail, const MeetingStanding& standing);
    void updateTitle(const QString& meetingId, const QString& title);
    void clear() { publish({}); }
    /// Marks the current meeting as shown by the floating pill instead of its page, or no longer; nothing
    /// without a current meeting.
    void setMinimized(bool minimized);
    /// For the page as it goes: once it has, its meeting is forgotten unless it is minimised.
    Task<> releaseRoomView(QString meetingId);

signals:
    void changed();

private:
    void publish(const MeetingSessionState& state);

    MeetingSessionState state_;
};

extern const Provider<MeetingSessionService> meetingSessionProvider;

} // namespace jorvex
