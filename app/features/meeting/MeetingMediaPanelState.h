#pragma once

#include "features/meeting/MeetingDeviceProblems.h"
#include "features/meeting/MeetingPageState.h"

#include <QPointer>

namespace jorvex {

/// The line under the media panel's header: why media is not running yet, or empty once it runs.
QString meetingMediaHint(bool joined, bool connecting, bool connected);

/// The red banner of a member whom the host restricted, or empty. A voice meeting has no camera to restrict,
/// and the host is never restricted.
QString meetingRestrictionText(bool isHost, bool hostMutedAudio, bool hostMutedVideo, bool videoMeeting);

/// The line that names those whose audio and video cannot be received, or empty when there is nobody.
QString meetingUnreceivedText(const QStringList& names);

/// How the video grid lays out: three columns from a window of 900 pixels on, else two; three rows a page.
struct MeetingGridGeometry {
    int columns = 2;
    int pageSize = 6;
    int pageCount = 1;
    qreal gap = 6;
    qreal tileWidth = 0;
    qreal tileHeight = 0;
    /// The paged view: three tiles and two gaps high.
    qreal height = 0;

    bool operator==(const MeetingGridGeometry&) const = default;
};

MeetingGridGeometry meetingGridGeometry(qreal windowWidth, qreal gridWidth, int tileCount);

/// One slot of a grid page: the own tile, a remote user's tile (keyed by the rtc user id, so that its video
/// surface survives a rebuild), or an empty slot.
struct MeetingGridSlot {
    enum class Kind { own, remote, empty };
    Kind kind = Kind::empty;
    QString rtcUserId;
    bool operator==(const MeetingGridSlot&) const = default;
};

/// The grid's pages: the own tile first, then the remote users in ascending order of their ids, each page
/// filled up with empty slots.
std::vector<std::vector<MeetingGridSlot>> meetingGridPages(QStringList remoteUsers, int pageSize);

/// The media panel of a meeting's page: the connection and its hint, the host's restrictions, the paged video
/// grid of those whom the engine follows in the room, and the own microphone and camera. It reads the page
/// and the account's media session; its only writes are the own switches and the grid's page.
class MeetingMediaPanelState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The page's MeetingPageState.
    Q_PROPERTY(QObject* meeting READ meeting WRITE setMeeting NOTIFY meetingChanged)
    /// The widths that the grid's geometry depends on, given by the view.
    Q_PROPERTY(qreal windowWidth MEMBER windowWidth_ WRITE setWindowWidth NOTIFY changed)
    Q_PROPERTY(qreal gridWidth MEMBER gridWidth_ WRITE setGridWidth NOTIFY changed)

    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    /// She is in the meeting as far as her media goes: the detail lists her, or her media is in the room or
    /// on its way there before a read lists her. The hint, the grid and the own controls follow it.
    Q_PROPERTY(bool joined READ joined NOTIFY changed)
    /// The detail says "video": only then is there a grid and a camera.
    Q_PROPERTY(bool videoMeeting READ videoMeeting NOTIFY changed)
    Q_PROPERTY(QString header READ header NOTIFY changed)
    /// "connected", "connecting" or "disconnected".
    Q_PROPERTY(QString connection READ connection NOTIFY changed)
    Q_PROPERTY(QString connectionText READ connectionText NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(QString restriction READ restriction NOTIFY changed)
    /// The own devices that could not be opened, one a line.
    Q_PROPERTY(QString deviceProblem READ deviceProblem NOTIFY changed)
    /// Whose audio and video cannot be received, or empty.
    Q_PROPERTY(QString unreceived READ unreceived NOTIFY changed)
    Q_PROPERTY(bool controlsEnabled READ controlsEnabled NOTIFY changed)
    /// Whether the own microphone and camera opened; the control of one that did not does nothing, and its
    /// hint says why.
    Q_PROPERTY(bool microphoneUsable READ microphoneUsable NOTIFY changed)
    Q_PROPERTY(bool cameraUsable READ cameraUsable NOTIFY changed)
    Q_PROPERTY(QString microphoneHint READ microphoneHint NOTIFY changed)
    Q_PROPERTY(QString cameraHint READ cameraHint NOTIFY changed)
    Q_PROPERTY(bool audioMuted READ audioMuted NOTIFY changed)
    Q_PROPERTY(bool videoMuted READ videoMuted NOTIFY changed)
    /// The own camera shows in the own tile.
    Q_PROPERTY(bool localVideo READ localVideo NOTIFY changed)
    Q_PROPERTY(QObject* engine READ engine NOTIFY changed)
    Q_PROPERTY(QString channelId READ channelId NOTIFY changed)

    Q_PROPERTY(int columns READ columns NOTIFY changed)
    Q_PROPERTY(int pageSize READ pageSize NOTIFY changed)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)
    Q_PROPERTY(qreal gap READ gap NOTIFY changed)
    Q_PROPERTY(qreal tileWidth READ tileWidth NOTIFY changed)
    Q_PROPERTY(qreal tileHeight READ tileHeight NOTIFY changed)
    Q_PROPERTY(qreal gridHeight READ gridHeight NOTIFY changed)
    /// The page shown; it follows when tiles go away.
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    /// Each page's slots: kind ("own", "remote", "empty"), uid, name, whether the person sends video, and the
    /// avatar shown without a picture (avatar, avatarName, avatarSeed). Changes only when a slot does.
    Q_PROPERTY(QVariantList pages READ pages NOTIFY pagesChanged)

public:
    explicit MeetingMediaPanelState(QObject* parent = nullptr);

    QObject* meeting() const { return meeting_; }
    void setMeeting(QObject* meeting);
    void setWindowWidth(qreal width);
    void setGridWidth(qreal width);

    bool shown() const { return meeting_ && meeting_->active(); }
    bool joined() const;
    bool videoMeeting() const { return meeting_ && meeting_->meetingType() == "video"; }
    QString header() const;
    QString connection() const;
    QString connectionText() const;
    QString hint() const;
    QString notice() const { return meeting_ ? meeting_->mediaStatus() : QString(); }
    QString restriction() const;
    QString deviceProblem() const { return engine() ? devices_.text() : QString(); }
    QString unreceived() const;
    bool controlsEnabled() const { return engine() && connected(); }
    bool microphoneUsable() const { return !engine() || !devices_.failed(roomErrors::microphoneFailed); }
    bool cameraUsable() const { return !engine() || !devices_.failed(roomErrors::cameraFailed); }
    QString microphoneHint() const;
    QString cameraHint() const;
    bool audioMuted() const { return media_.isAudioMuted(); }
    bool videoMuted() const { return media_.isVideoMuted(); }
    bool localVideo() const;
    QObject* engine() const { return meeting_ ? meeting_->engine() : nullptr; }
    QString channelId() const;

    int columns() const { return geometry_.columns; }
    int pageSize() const { return geometry_.pageSize; }
    int pageCount() const { return geometry_.pageCount; }
    qreal gap() const { return geometry_.gap; }
    qreal tileWidth() const { return geometry_.tileWidth; }
    qreal tileHeight() const { return geometry_.tileHeight; }
    qreal gridHeight() const { return geometry_.height; }
    int page() const { return page_; }
    void setPage(int page);
    const QVariantList& pages() const { return pages_; }

    /// The own microphone: muting always works, unmuting not while the host's mute holds.
    Q_INVOKABLE void toggleMicrophone();
    /// The own camera, in a video meeting: turning it off always works, on not while the host's holds.
    Q_INVOKABLE void toggleCamera();
    /// The next camera there is, while connected in a video meeting.
    Q_INVOKABLE void switchCamera();

signals:
    void meetingChanged();
    void changed();
    void pageChanged();
    void pagesChanged();

private:
    bool connected() const { return meeting_ && meeting_->mediaConnected(); }
    /// Those whom the engine follows in the room, each once.
    QStringList remoteUsers() const;
    QVariantList slotsOf(const std::vector<MeetingGridSlot>& cells) const;
    void refresh();
    void followLastPage();

    MeetingMediaSession& media_ = meetingMediaSessionProvider();
    MeetingDeviceProblems& devices_ = meetingDeviceProblemsProvider();
    QPointer<MeetingPageState> meeting_;
    QMetaObject::Connection meetingChanges_;
    qreal windowWidth_ = 0;
    qreal gridWidth_ = 0;
    MeetingGridGeometry geometry_;
    int page_ = 0;
    bool pageFollowPending_ = false;
    QVariantList pages_;
};

} // namespace jorvex
