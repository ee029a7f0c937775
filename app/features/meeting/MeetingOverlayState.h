#pragma once

#include "core/services/meeting/MeetingService.h"
#include "core/services/meeting/MeetingSessionService.h"

#include <QPointer>
#include <QQmlEngine>

namespace jorvex {

/// The floating pill of a minimised meeting, over every page: it follows the account's meeting session,
/// opens the meeting's page again, and leaves the meeting, or ends it for the host.
class MeetingOverlayState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool isHost READ isHost NOTIFY changed)
    Q_PROPERTY(bool isVideo READ isVideo NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)

public:
    explicit MeetingOverlayState(QObject* parent = nullptr);

    bool shown() const { return session_ && session_->state().isVisible(); }
    QString title() const { return session_ ? session_->state().displayTitle() : QString(); }
    bool isHost() const { return session_ && session_->state().isHost; }
    bool isVideo() const { return session_ && session_->state().meetingType == "video"; }
    QString countText() const;

    Q_INVOKABLE void open();
    Q_INVOKABLE void leaveOrEnd() { leaveOrEndTask(); }

signals:
    void changed();

private:
    void follow();
    Task<> leaveOrEndTask();

    QPointer<MeetingSessionService> session_;
};

} // namespace jorvex
