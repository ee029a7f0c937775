#pragma once

#include "core/services/api/Chat.h"
#include "core/services/meeting/MeetingService.h"

#include <QRectF>

namespace jorvex {

/// The group members whom the host may invite: members other than the user whom the meeting does not list
/// yet, whatever their standing in it (invited, joined, left or removed members are not offered again).
QList<ChatMember> meetingInviteCandidates(const QList<ChatMember>& members, const MeetingDetail& detail,
                                          const QString& userId);

/// What the host tools need of the meeting's page.
struct MeetingHostPage {
    std::function<QString()> meetingId;
    std::function<const std::optional<MeetingDetail>&()> detail;
    /// The group chat the meeting belongs to, or empty.
    std::function<QString()> chatId;
    std::function<QString()> userId;
    std::function<bool()> isBusy;
    std::function<void(bool)> setBusy;
    std::function<void()> reload;
    /// The server has handed the user's host role on to that participant.
    std::function<void(QString newHost)> handedOn;
    /// The end of the meeting, with which what the tools ask closes unanswered.
    std::function<CancelToken()> end;
};

/// The host's tools on the meeting page: a member's microphone and camera, handing on the role, inviting
/// group members and renaming the meeting. Each asks where it must, sends one request, says in the message
/// bar how it went and, on success, has the page reload the detail.
class MeetingHostTools : public QObject {
    Q_OBJECT

public:
    MeetingHostTools(QObject* parent, MeetingService& meetings, MeetingHostPage page);

    /// The menu of one participant's row, under the row's button.
    Task<> memberMenu(QString userId, QRectF anchor);
    Task<> rename();
    Task<> invite();

private:
    Task<> toggleMute(MeetingParticipant participant, MeetingMute mute);
    Task<> transferHost(MeetingParticipant participant);

    MeetingService& meetings_;
    MeetingHostPage page_;
};

} // namespace jorvex
