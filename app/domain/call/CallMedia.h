#pragma once

#include "core/async/Task.h"
#include "core/services/rtc/RtcEngine.h"
#include "core/services/rtc/session/RtcSession.h"
#include "domain/call/CallRules.h"
#include "domain/call/CallState.h"

#include <QObject>
#include <QUrl>

#include <exception>
#include <memory>

namespace jorvex {

class ApiClient;

/// The call's hold on the media: the real-time configuration that says whether calls can be made and which
/// media server carries them, the engine session that the call drives, and the audio route of the call in
/// hand with the route writes that a teardown drains. The flows decide when; this says how.
class CallMedia : public QObject {
public:
    explicit CallMedia(ApiClient& api) : api_(api) {}

    bool isEnabled() const { return rtcEnabled_ && !sdkAppId_.isEmpty(); }
    Task<> loadConfig();
    Task<> loadConfigIfNeeded();

    RtcSession& session() { return session_; }
    RtcEngine* engine() const { return session_.engine(); }
    int generation() const { return session_.generation(); }

    /// Forgets the last call's route and takes the default of the new call's kind.
    void resetAudioRoute(std::optional<CallType> callType);
    const CallAudioRoutePolicy& routePolicy() const { return routePolicy_; }
    void invalidateRouteWrites() { routeWrites_.invalidate(); }

    /// Makes the engine, for as long as the call has not been given up.
    Task<> start(RtcEventHandlerPtr handler);
    /// The same, keeping a failure for the caller to look at once its other waits are over.
    Task<> startInto(RtcEventHandlerPtr handler, std::shared_ptr<std::exception_ptr> failure);
    /// Enters the room of a call that was placed or answered, publishing what the call's kind needs.
    Task<> join(QString channelName, CallType callType, CallGrant grant, bool publishMicrophone);
    /// Leaves the room and releases the engine, once the route writes under way are done.
    Task<> teardown();
    /// The call is gone: nothing that is still waiting starts an engine.
    void abandon();

private:
    ApiClient& api_;
    bool rtcEnabled_ = false;
    QString sdkAppId_;
    QUrl mediaServer_;
    bool abandoned_ = false;

    RtcSession session_{"CallService"};
    CallAudioRouteWriteQueue routeWrites_;
    CallAudioRoutePolicy routePolicy_;
};

} // namespace jorvex
