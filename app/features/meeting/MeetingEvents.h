#pragma once

#include "core/services/meeting/MeetingEnds.h"
#include "core/services/meeting/MeetingService.h"
#include "core/services/meeting/MeetingSessionService.h"
#include "core/services/socket/WebSocketService.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/meeting/MeetingMediaSession.h"

namespace jorvex {

/// What the dialog for a "meeting_invite" event says.
QString meetingInvitationText(const Json& frame);

/// The meeting events that concern the whole application: it asks about invitations and join requests over
/// whatever is showing, keeps the current meeting's state in step, and tells the user of a removal by the
/// host wherever they are.
class MeetingEvents : public QObject {
public:
    MeetingEvents(WebSocketService& socket, MeetingService& meetings, MeetingSessionService& session,
                  const ChatListNotifier& chats, MeetingMediaSession& media, MeetingEnds& ends);

private:
    /// True once for each meeting and person, and never for the open conversation, which asks by itself.
    /// Whether a prompt for this frame is due: not seen before, and, where the open conversation asks by
    /// itself, not about that conversation.
    bool isNews(const Json& frame, const QString& userId, QSet<QString>& seen,
                bool openChatAsks = true) const;
    Task<> offerInvitation(Json frame);
    Task<> reviewJoinRequest(Json frame);

    MeetingService& meetings_;
    const ChatListNotifier& chats_;
    MeetingEnds& ends_;
    QSet<QString> seenMeetingInvites_;
    QSet<QString> seenJoinRequests_;
};

extern const Provider<MeetingEvents> meetingEventsProvider;

} // namespace jorvex
