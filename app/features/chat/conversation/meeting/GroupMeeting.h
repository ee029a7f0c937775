#pragma once

#include "core/async/RefreshLoop.h"
#include "core/services/meeting/MeetingService.h"
#include "core/services/socket/WebSocketService.h"
#include "features/chat/context/ConversationContext.h"

namespace jorvex {

/// The title, trimmed, and cut with three dots when it has more characters than the limit.
QString compactMeetingTitle(const QString& title, int limit);

/// The meeting in progress in an open group, and the invitations to its meetings.
class GroupMeeting : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The conversation page makes it")
    Q_PROPERTY(bool active READ isActive NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString hostLine READ hostLine NOTIFY changed)

public:
    GroupMeeting(const ConversationContext& context, MeetingService& meetings, WebSocketService& socket);

    bool isActive() const { return meeting_.hasActive; }
    QString title() const;
    QString hostLine() const;

    void load();
    Q_INVOKABLE void join() const { open(meeting_.meetingId); }

signals:
    void changed();

private:
    Task<> fetch();
    void onEvent(const QString& type, const Json& frame);
    Task<> promptInvitation(Json invitation);
    void open(const QString& meetingId) const;

    const ConversationContext& context_;
    MeetingService& meetings_;
    MeetingActiveInfo meeting_;
    RefreshLoop lookups_{[this] { return fetch(); }};
    /// The meetings and inviters that the user has been asked about.
    QSet<QString> prompted_;
};

} // namespace jorvex
