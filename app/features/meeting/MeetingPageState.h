#pragma once

#include "core/async/Coordination.h"
#include "core/router/PageState.h"
#include "core/services/meeting/MeetingEnds.h"
#include "core/services/socket/WebSocketService.h"
#include "domain/meeting/MeetingMediaSession.h"
#include "features/meeting/MeetingAttendance.h"
#include "features/meeting/MeetingErrors.h"
#include "features/meeting/MeetingHostTools.h"

namespace jorvex {

/// One meeting's page: its detail, who takes part, and the user's join, leave and end. The media session it
/// shows lives in the account (MeetingMediaSession); the page reloads the detail after every meeting event
/// and hands the detail to the session, which starts or stops media from it.
class MeetingPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "meetingId,chatId,name")
    QML_ELEMENT
    Q_PROPERTY(QString meetingId READ meetingId CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    /// The title on the overview card: at most 18 characters and "...".
    Q_PROPERTY(QString cardTitle READ cardTitle NOTIFY changed)
    Q_PROPERTY(bool loading MEMBER loading_ NOTIFY changed)
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    /// "In Progress", "Ended", or the status as the server sent it; empty before the detail.
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    /// "Connected", "Connecting" or "Disconnected".
    Q_PROPERTY(QString mediaStateText READ mediaStateText NOTIFY changed)
    /// Those whom the engine follows in the room.
    Q_PROPERTY(int remoteCount READ remoteCount NOTIFY changed)
    Q_PROPERTY(int participantCount READ participantCount NOTIFY changed)
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(bool joined READ joined NOTIFY changed)
    Q_PROPERTY(bool isHost READ isHost NOTIFY changed)
    Q_PROPERTY(bool isVideo READ isVideo NOTIFY changed)
    Q_PROPERTY(bool actionBusy MEMBER actionBusy_ NOTIFY changed)
    Q_PROPERTY(bool joining READ joining NOTIFY changed)
    Q_PROPERTY(bool audioMuted READ audioMuted NOTIFY changed)
    Q_PROPERTY(bool videoMuted READ videoMuted NOTIFY changed)
    Q_PROPERTY(QString endReason READ endReason NOTIFY changed)
    /// The participants: userId, rtcUserId, name, avatar, host, status, statusLine, mutedAudio, mutedVideo,
    /// self, inRoom, and menu when the host may act on them.
    Q_PROPERTY(QVariantList participants READ participants NOTIFY changed)
    Q_PROPERTY(int maxParticipants READ maxParticipants NOTIFY changed)
    Q_PROPERTY(QObject* engine READ engine NOTIFY engineChanged)
    Q_PROPERTY(QString channelId READ channelId NOTIFY changed)

public:
    MeetingPageState();
    ~MeetingPageState() override;

    QString meetingId() const { return argument("meetingId"); }
    QString title() const;
    QString statusText() const;
    QString cardTitle() const;
    QString mediaStateText() const;
    int remoteCount() const;
    int participantCount() const { return detail_ ? int(detail_->participants.size()) : 0; }
    bool loaded() const { return detail_.has_value(); }
    /// The join runs, or waits for the page's request on its way to be over.
    bool joining() const { return attendance_.isJoining() || joinAsked_; }
    QString loadError() const;
    bool active() const { return detail_ && detail_->isActive(); }
    bool joined() const;
    bool isHost() const;
    bool isVideo() const { return detail_ && detail_->meetingType != "voice"; }
    /// The detail's kind as the server sent it, trimmed and in lower case.
    QString meetingType() const { return detail_ ? detail_->meetingType.trimmed().toLower() : QString(); }
    /// The name that a participant's tile shows, by the rtc user id the detail lists it under.
    QString rtcUserName(const QString& rtcUserId) const;
    /// The participant that the detail lists under that rtc user id, or none.
    const MeetingParticipant* rtcParticipant(const QString& rtcUserId) const;
    /// The signed-in user's own entry in the detail, or none.
    const MeetingParticipant* mine() const;
    bool mediaConnected() const { return media_.meetingId() == meetingId() && media_.isConnected(); }
    bool mediaConnecting() const { return media_.meetingId() == meetingId() && media_.isConnecting(); }
    bool audioMuted() const { return media_.isAudioMuted(); }
    bool videoMuted() const { return media_.isVideoMuted(); }
    /// What keeps media from running, or empty.
    QString mediaStatus() const { return media_.meetingId() == meetingId() ? media_.status() : QString(); }
    QString endReason() const { return detail_ ? detail_->endReason : QString(); }
    QVariantList participants() const;
    int maxParticipants() const { return detail_ ? int(detail_->maxParticipants) : 0; }
    QObject* engine() const { return media_.meetingId() == meetingId() ? media_.engine() : nullptr; }
    QString channelId() const { return media_.channel(); }

    Q_INVOKABLE void reload() { load(false); }
    /// Joins; while another request of the page is on its way, such as the leave before it, once that
    /// request is over.
    Q_INVOKABLE void join();
    /// The leave button: leaves after asking, and stays on the page.
    Q_INVOKABLE void leave() { attendance_.confirmExit(false); }
    /// Going back: at once when the user is not in the meeting, else after asking.
    Q_INVOKABLE void back();
    Q_INVOKABLE void end() { attendance_.end(); }
    Q_INVOKABLE void invite() { hostTools_.invite(); }
    Q_INVOKABLE void rename() { hostTools_.rename(); }
    /// The host's menu of one participant, under its button (in window coordinates).
    Q_INVOKABLE void memberMenu(const QString& userId, const QRectF& anchor)
    {
        hostTools_.memberMenu(userId, anchor);
    }
    /// The meeting goes on in the floating pill, media and all, and the page closes.
    Q_INVOKABLE void minimize();

signals:
    void engineChanged();

private:
    void start() override;
    Task<> load(bool silent);
    /// Reads the detail until a read that began after the last change of the user's standing answers, again
    /// after each failure, up to the longest pause.
    Task<> readStanding();
    /// The server took the host role from the user and gave it to that participant.
    void handedOn(const QString& newHost);
    void syncSession();
    void onMeetingEvent(const Json& frame);
    Task<> closeAfterRemoval();
    Task<> reviewed(Json payload);
    /// The meeting ended: shown at once, before the reload confirms it.
    void showEnded(const QString& endReason);
    /// A detail that shows the meeting ended ends it for whatever still asks about it, as its event does,
    /// which the socket may have missed.
    void followEnd();
    void setActionBusy(bool busy);
    /// The server has answered a change of the user's standing: the reads on their way began before it.
    void standingChanged();
    /// Whether the page shows a read that began after the last change of the user's standing.
    bool showsStanding() const;
    /// The join asked for while a request was on its way, unless what that request did has left the user
    /// in the meeting or ended it.
    void joinAsked();

    WebSocketService& socket_ = webSocketServiceProvider();
    MeetingService& meetings_ = meetingServiceProvider();
    MeetingSessionService& session_ = meetingSessionProvider();
    MeetingMediaSession& media_ = meetingMediaSessionProvider();
    MeetingEnds& ends_ = meetingEndsProvider();
    QString userId_;
    std::optional<MeetingDetail> detail_;
    /// The reads of the detail, and the newest one whose answer is shown.
    Generation loads_;
    Generation::Ticket shownLoad_ = 0;
    /// The reads up to this one began before the server answered a change of the user's standing.
    Generation::Ticket staleLoads_ = 0;
    QStringList handlers_;
    bool loading_ = true;
    /// The server's message when the last load that showed its spinner failed.
    std::optional<QString> loadFailure_;
    bool actionBusy_ = false;
    bool joinAsked_ = false;
    MeetingHostTools hostTools_;
    MeetingAttendance attendance_;
};

} // namespace jorvex
