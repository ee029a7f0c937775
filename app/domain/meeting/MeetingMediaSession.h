#pragma once

#include "core/platform/AppLifecycle.h"
#include "core/services/meeting/MeetingService.h"
#include "core/services/meeting/MeetingSessionService.h"
#include "core/services/rtc/session/RtcSession.h"
#include "core/services/session/AuthService.h"
#include "core/services/socket/WebSocketService.h"
#include "domain/meeting/MeetingJoinData.h"
#include "domain/meeting/MeetingMediaUpkeep.h"
#include "domain/meeting/MeetingMutes.h"

#include <QPointer>

#include <map>

namespace jorvex {

/// How one media join ended.
enum class MeetingJoinOutcome {
    /// The engine already reported the connection.
    connected,
    /// The room was entered; the connection is still being reported.
    connecting,
    /// Nothing was done, or the join stopped because it was no longer wanted.
    deferred,
    /// The join failed and the meeting was given up.
    failed,
    /// The entry of a reconnect failed; the next attempt of the schedule is on its way.
    retrying,
};

/// The account's audio and video of one meeting. It lives outside the meeting's page, so that a minimised
/// meeting keeps its media and the page, opened again, finds it running. It joins the room with the
/// server's grant, applies the host's mutes and tears the engine down on every path that ends media; on the
/// shared engine session it keeps the membership by heartbeat, renews the credentials, waits out a lost
/// link and reconnects on a bounded schedule, and releases media while the window is minimised or hidden.
/// One meeting at a time: following another one tears the first one down.
///
/// What the host orders for the user (a mute, a removal) it hears on the socket itself, whether or not the
/// meeting's page is open, so that a minimised meeting obeys as an open one does.
/// What the user is told when the media service puts the user out of the room: removed (reason 1), or the
/// room closed.
QString meetingForcedExitNotice(int reason);

class MeetingMediaSession : public QObject, private MeetingMediaUpkeep::Owner {
    Q_OBJECT

public:
    MeetingMediaSession(MeetingService& meetings, MeetingSessionService& session, AppLifecycle& lifecycle,
                        WebSocketService& socket, const AuthService& auth);
    ~MeetingMediaSession() override;

    const QString& meetingId() const { return meetingId_; }
    RtcEngine* engine() const { return rtc_.engine(); }
    const QString& channel() const { return channel_; }
    const QString& meetingType() const { return meetingType_; }
    bool isWanted() const override { return wanted_; }
    bool isConnecting() const { return connecting_; }
    bool isConnected() const override { return connected_; }
    bool isBusy() const override { return connected_ || connecting_ || joinInFlight_; }
    bool isGivenUp() const { return givenUp_; }
    /// The meeting has the process's one engine, or means to have it again (a join, a lost link that is
    /// coming back): no call can have it meanwhile.
    bool holdsMedia() const { return wanted_ || isBusy() || engine() != nullptr; }
    bool isReconnectDeferred() const { return upkeep_.isReconnectDeferred(); }
    bool isAudioMuted() const { return mutes_.audioMuted(); }
    bool isVideoMuted() const { return mutes_.videoMuted(); }
    bool isHostMutedAudio() const { return mutes_.hostMutedAudio(); }
    bool isHostMutedVideo() const { return mutes_.hostMutedVideo(); }
    /// The status line: what keeps media from running, or empty; in the language of the moment it is read.
    QString status() const { return status_ ? status_() : QString(); }
    std::vector<RtcParticipant> participants() const;
    /// Those in the room whose streams cannot be received, by their rtc user ids; each goes from the list
    /// with the feed that failed, as when they leave or come in again.
    QStringList unreceivedUsers() const;

    /// The session follows this meeting from now on; another one's media ends first.
    Task<> follow(QString meetingId);
    /// After every detail load: media runs while the server lists the user as joined in an active meeting,
    /// and stops otherwise. `joining` says that the join action drives the media itself.
    Task<> syncByDetail(MeetingDetail detail, bool joining);
    /// Enters the room with the server's grant.
    Task<MeetingJoinOutcome> join(MeetingJoinResult grant);
    /// The user's join action clears a given-up state.
    void clearGivenUp() { givenUp_ = false; }
    /// The user's own leave, or the host's end, of a meeting on its way to the server. The server takes the
    /// user out of the media room before it answers, and the media server tells that as a removal: while
    /// this lives, that is the user's own doing in the room of the moment, and nobody is told of a removal.
    /// Whoever sends the leave holds it for as long as the leave runs, whichever way that ends.
    class Departure {
    public:
        Departure() = default;
        Departure(MeetingMediaSession& media, int id) : media_(&media), id_(id) {}
        Departure(Departure&& other) noexcept : media_(std::exchange(other.media_, nullptr)), id_(other.id_)
        {
        }
        Departure& operator=(Departure&&) = delete;
        ~Departure()
        {
            if (media_)
                media_->endDeparture(id_);
        }

    private:
        QPointer<MeetingMediaSession> media_;
        int id_ = 0;
    };
    /// A departure from `meetingId`; it marks nothing unless this session follows that meeting.
    [[nodiscard]] Departure depart(const QString& meetingId);
    void endDeparture(int id) { departures_.erase(id); }
    /// Stops media. Without `disableAutoReconnect` the session stays wanted, for a reconnect to rejoin.
    Task<> teardown(bool disableAutoReconnect = true) override;
    /// The meeting's page went: once it has, media stops unless the meeting is minimised.
    Task<> releaseView(QString meetingId);
    /// A mute by the host: applied to the engine whenever there is one, and again once it connects.
    void applyHostMute(bool audio, bool video, qint64 revision)
    {
        mutes_.applyHostMute(audio, video, revision);
    }
    /// The same, as a detail lists it. A detail without a revision was read before any mute that came with
    /// one, so once one has come it is stale.
    void applyListedHostMute(bool audio, bool video, qint64 revision)
    {
        mutes_.applyListedHostMute(audio, video, revision);
    }
    /// The user is not under a host's mute any more, as when a detail does not list the user or the user
    /// has become the host; the own switches stay as they are.
    void clearHostMutes() { mutes_.clearHostMutes(); }
    /// The own controls. A host's mute keeps them off unless the user hosts.
    bool setAudioMuted(bool muted, bool isHost) { return mutes_.setAudioMuted(muted, isHost); }
    bool setVideoMuted(bool muted, bool isHost) { return mutes_.setVideoMuted(muted, isHost); }
    /// Moves the own camera on to the next one there is, in a video meeting's room.
    void switchCamera();

signals:
    void changed();
    /// The engine came or went: views must follow it.
    void engineChanged();
    /// The host removed the user from the meeting: its media has stopped and the session is empty.
    void removedByHost(const QString& meetingId);
    /// The media service put the user out of the room (reason 1) or closed the room (any other reason): its
    /// media has stopped and the session is empty.
    void forcedOut(const QString& meetingId, int reason);

private:
    // The host's orders for the user.
    void onMemberMuted(const Json& payload);
    void onMemberKicked(const Json& payload);
    void onHostChanged(const Json& payload);

    // Entering and leaving.
    Task<> joinByToken() override;
    using StatusText = MeetingMediaUpkeep::StatusText;

    Task<> giveUp(StatusText reason) override;
    /// Leaves the meeting on the server and stops media, as the leave button does, before the application
    /// ends; nothing when the user is not in a meeting.
    std::optional<Task<>> leaveBeforeQuit();
    Task<> leaveNow(QString meetingId);
    Task<bool> ensureEngine(QString appId, QUrl mediaServer);
    /// The microphone, and in a video meeting the camera, may be used.
    bool capturePermitted() const;
    /// A lost link waits out its grace, or for its next attempt.
    bool isRecovering() const { return rtc_.isGraceRunning() || rtc_.isReconnectPending(); }
    Task<> onForcedExit(int reason) override;

    // What the upkeep changes, through the session.
    QString upkeptMeetingId() const override { return meetingId_; }
    bool isJoinInFlight() const override { return joinInFlight_; }
    bool isVideoMeeting() const override { return meetingType_ == "video"; }
    void markConnected() override;
    void markDisconnected(bool left) override;
    void markConnecting() override;
    void setStatus(StatusText status) override;
    void tell() override { emit changed(); }
    void noteUnreceived(const QString& userId, qint64 feed) override;
    Task<> loseMembership() override;
    bool current(int generation, const QString& meetingId) const
    {
        return generation == rtc_.generation() && meetingId == meetingId_ && wanted_ && !rtc_.isTearingDown();
    }

    MeetingService& meetings_;
    MeetingSessionService& session_;
    AppLifecycle& lifecycle_;
    const AuthService& auth_;
    RtcSession rtc_{"Meeting"};
    QString meetingId_;
    std::optional<MeetingDetail> detail_;
    QString channel_;
    QString meetingType_ = QStringLiteral("video");
    StatusText status_;
    bool wanted_ = false;
    bool connecting_ = false;
    bool connected_ = false;
    bool joinInFlight_ = false;
    bool givenUp_ = false;
    /// A detail asked for media while a teardown ran: the entry comes once the teardown is over.
    bool entryAfterTeardown_ = false;
    /// The departures under way, by their ids: the engine generation whose room each is taking the user
    /// out of.
    std::map<int, int> departures_;
    int lastDeparture_ = 0;
    /// The feeds that could not be received, with their users, on the engine of the moment.
    std::map<qint64, QString> unreceived_;
    MeetingMutes mutes_{{.engine = [this] { return engine(); },
                         .isVideo = [this] { return meetingType_ == "video"; },
                         .changed = [this] { emit changed(); },
                         .hostMuteChanged =
                             [this](bool audio, bool video, bool wasAudio, bool wasVideo) {
                                 upkeep_.renewAfterLiftedMute(audio, video, wasAudio, wasVideo);
                             }}};
    MeetingMediaUpkeep upkeep_{*this, rtc_, meetings_, lifecycle_};
};

extern const Provider<MeetingMediaSession> meetingMediaSessionProvider;

} // namespace jorvex
