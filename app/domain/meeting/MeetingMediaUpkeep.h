#pragma once

#include "core/async/Task.h"
#include "core/network/ApiResponse.h"
#include "core/services/rtc/RtcTypes.h"
#include "core/services/rtc/session/RtcSession.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <optional>

namespace jorvex {

class AppLifecycle;
class MeetingService;

/// What keeps a meeting's media alive once its room is entered: the engine's reports, the heartbeat that
/// keeps the membership, the renewal of the credentials, the grace after a lost link and the reconnect
/// schedule, and the release of media while the window is minimised or hidden, on the engine session that
/// the meeting shares its mechanisms with. It owns only whether a reconnect waits for the window; the
/// session's own state changes through its owner.
class MeetingMediaUpkeep : public QObject {
public:
    /// A status line, put into words when it is read.
    using StatusText = std::function<QString()>;

    /// The media session that the upkeep keeps.
    class Owner {
    public:
        virtual QString upkeptMeetingId() const = 0;
        /// Media ought to run.
        virtual bool isWanted() const = 0;
        virtual bool isConnected() const = 0;
        virtual bool isJoinInFlight() const = 0;
        virtual bool isBusy() const = 0;
        virtual bool isVideoMeeting() const = 0;
        /// The engine has entered the room, or the link is back.
        virtual void markConnected() = 0;
        /// The link is lost, or the room was left: `left` clears a connection under way as well.
        virtual void markDisconnected(bool left) = 0;
        /// A reconnect is under way.
        virtual void markConnecting() = 0;
        virtual void setStatus(StatusText status) = 0;
        /// Something that a screen shows changed.
        virtual void tell() = 0;
        /// The streams of that feed of the user cannot be received after all.
        virtual void noteUnreceived(const QString& userId, qint64 feed) = 0;
        virtual Task<> teardown(bool disableAutoReconnect) = 0;
        virtual Task<> joinByToken() = 0;
        virtual Task<> giveUp(StatusText reason) = 0;
        /// The server no longer counts the user in: media stops and the session is emptied.
        virtual Task<> loseMembership() = 0;
        virtual Task<> onForcedExit(int reason) = 0;

    protected:
        ~Owner() = default;
    };

    MeetingMediaUpkeep(Owner& owner, RtcSession& rtc, MeetingService& meetings, AppLifecycle& lifecycle)
        : owner_(owner), rtc_(rtc), meetings_(meetings), lifecycle_(lifecycle)
    {
    }

    bool isReconnectDeferred() const { return reconnectDeferred_; }
    /// A teardown that ends media for good forgets a reconnect that waits.
    void forgetDeferredReconnect() { reconnectDeferred_ = false; }

    RtcEventHandlerPtr makeHandler();
    void scheduleRefresh(const QDateTime& expiry);
    /// A lifted mute is renewed at once, so that the media server lets the user publish again.
    void renewAfterLiftedMute(bool audio, bool video, bool wasAudio, bool wasVideo);
    void scheduleReconnect();
    /// True, with media released and a reconnect put off, while the window is minimised or hidden.
    bool deferWhileBackgrounded();
    void resumeDeferredIfReady();

private:
    void onConnected();
    void onLost();
    void startHeartbeat();
    Task<std::optional<ApiResponse<>>> beatOnce();
    Task<> membershipLost(ApiResponse<> reply);
    Task<> renew();
    Task<ApiResponse<RtcCredentials>> fetchCredentials();
    Task<> reconnect();
    bool mayRun() const { return owner_.isWanted() && !rtc_.isTearingDown(); }

    Owner& owner_;
    RtcSession& rtc_;
    MeetingService& meetings_;
    AppLifecycle& lifecycle_;
    bool reconnectDeferred_ = false;
};

} // namespace jorvex
