#pragma once

#include "core/async/Task.h"
#include "core/network/ApiResponse.h"
#include "core/services/rtc/RtcTypes.h"
#include "core/services/rtc/session/RtcSession.h"

#include <QDateTime>
#include <QObject>

#include <optional>

namespace jorvex {

class MeetingMediaSession;

/// What keeps a meeting's media alive once its room is entered: the engine's reports, the heartbeat that
/// keeps the membership, the renewal of the credentials, the grace after a lost link and the reconnect
/// schedule, and the release of media while the window is minimised or hidden, on the engine session that
/// the meeting shares its mechanisms with.
class MeetingMediaUpkeep : public QObject {
public:
    explicit MeetingMediaUpkeep(MeetingMediaSession& media) : media_(media) {}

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

    MeetingMediaSession& media_;
};

} // namespace jorvex
