#pragma once

#include "core/async/Clock.h"
#include "core/async/Task.h"
#include "core/network/ApiResponse.h"
#include "core/services/rtc/RtcEngine.h"

#include <QDateTime>

namespace jorvex {

/// How long before the credentials expire they are renewed: five minutes, and never sooner than in a second.
Duration rtcCredentialRefreshDelay(const QDateTime& expiry, const QDateTime& now);
/// Whether a failed heartbeat loses the membership: at once when the server refuses it (a 4xx other than
/// 408 and 429), otherwise at the fifth failure in a row.
bool heartbeatLosesMembership(qint64 code, int consecutiveFailures);

/// What a renewal's request brings: the new credential, the room's pin and their expiry.
struct RtcCredentials {
    QString credential;
    QString privateMapKey;
    QDateTime expiry;
};

/// How one renewal ended.
struct RtcRenewal {
    enum class Result {
        renewed,
        /// The session moved on meanwhile (a teardown, another engine); nothing was changed.
        stale,
        /// The request failed or brought no credential; `code` and `message` say how.
        refused,
        /// The engine could not take the credential; `message` says why.
        failed,
        /// The engine did not take it in time.
        timedOut,
    };
    Result result = Result::stale;
    qint64 code = 0;
    QString message;
    QDateTime expiry;
};

/// The timings of one kind of session; a call and a meeting pass their own.
struct RtcSessionTimings {
    Duration heartbeatPeriod = 15s;
    Duration disconnectGrace = 30s;
    /// The waits between reconnect attempts; there are as many attempts as waits.
    std::vector<Duration> reconnectDelays{1s, 2s, 2s, 4s, 4s, 4s, 8s, 8s, 8s};
};

/// One media session on the process's engine, as a call or a meeting runs it: the engine's start and
/// ordered teardown, the heartbeat that keeps the membership, the renewal of the credentials before they
/// expire, the grace after a lost link and a bounded reconnect schedule. It holds the mechanisms; each
/// owner decides what a lost membership, a refused renewal or an expired grace means for its flow.
///
/// The generation counts teardowns: newGeneration() (every teardown begins with it) stops every timer, and
/// a beat or renewal that was running drops its result.
class RtcSession : public QObject {
public:
    explicit RtcSession(const char* logTag, RtcSessionTimings timings = {});
    ~RtcSession() override;

    // The engine.
    RtcEngine* engine() const { return engine_.get(); }
    int generation() const { return generation_; }
    void newGeneration();
    /// Makes the engine, initialises it and registers the handler; callers share a start that runs. When
    /// `stillWanted` says no once the engine is made, the engine is released again. Throws RtcError.
    Task<> start(RtcEngineContext context, RtcEventHandlerPtr handler, std::function<bool()> stillWanted);
    /// Ends the session: a new generation, then the handler unregistered, the room left, the preview stopped
    /// and the engine released, each step logged when it fails and the next one run anyway. `whileLeaving`
    /// runs once the leave has begun. Callers share a teardown that runs. A start that is still running
    /// when a teardown begins releases its engine once it has one.
    Task<> teardown(std::function<Task<>()> whileLeaving = {});
    bool isTearingDown() const { return teardown_.has_value(); }
    /// Waits for a start that runs, whatever comes of it.
    Task<> startSettled();
    /// The owner goes: the handler is unregistered and the engine told to leave, without waiting.
    void abandon();
    /// Told whenever engine() changes.
    std::function<void()> engineChanged = [] {};

    // The heartbeat.
    /// Sends a beat now and then one every period, never two at once; `beat` answers none when it sent
    /// nothing. A beat whose answer comes in a later generation is dropped. When the membership is lost the
    /// heartbeat stops and `lost` hears the reply.
    void startHeartbeat(std::function<Task<std::optional<ApiResponse<>>>()> beat,
                        std::function<void(ApiResponse<>)> lost);
    void stopHeartbeat();
    bool isBeating() const { return heartbeat_.isActive(); }

    // The credentials.
    /// Calls `refresh` shortly before the credentials expire; an invalid expiry schedules nothing.
    void scheduleRefresh(const QDateTime& expiry, std::function<void()> refresh);
    void cancelRefresh() { refresh_.stop(); }
    /// Fetches new credentials and gives them to the engine. While one renewal of this generation runs, a
    /// second call shares it. `current` is asked after every wait, beside the generation and the engine.
    Task<RtcRenewal> renew(std::function<Task<ApiResponse<RtcCredentials>>()> fetch,
                           std::function<bool()> current = {});

    // The lost link.
    /// Calls `expired` once the grace has run out in this generation; a grace that runs is kept.
    void startGrace(std::function<void()> expired);
    void cancelGrace() { grace_.stop(); }
    bool isGraceRunning() const { return grace_.isActive(); }

    // Reconnecting. The attempts outlive teardowns, since each attempt tears down and joins afresh.
    /// Schedules the next attempt unless one is pending: its number, or none once every attempt was made.
    std::optional<int> scheduleReconnect(std::function<void()> attempt);
    Duration reconnectDelay(int attempt) const;
    void cancelReconnect() { reconnect_.stop(); }
    bool isReconnectPending() const { return reconnect_.isActive(); }
    /// The number of the latest attempt since the media was last back; 0 while none was made.
    int reconnectAttempt() const { return reconnectAttempts_; }
    /// The media is back: the attempts count from one again.
    void resetReconnects() { reconnectAttempts_ = 0; }

private:
    Task<> doStart(RtcEngineContext context, RtcEventHandlerPtr handler, std::function<bool()> stillWanted);
    Task<> doTeardown(std::function<Task<>()> whileLeaving);
    Task<> beatOnce(int generation);
    Task<RtcRenewal> doRenew(std::function<Task<ApiResponse<RtcCredentials>>()> fetch,
                             std::function<bool()> current);

    const char* logTag_;
    RtcSessionTimings timings_;
    std::unique_ptr<RtcEngine> engine_;
    RtcEventHandlerPtr handler_;
    std::optional<Task<>> start_;
    std::optional<Task<>> teardown_;
    int generation_ = 0;

    Timer heartbeat_;
    bool beatInFlight_ = false;
    int beatFailures_ = 0;
    std::function<Task<std::optional<ApiResponse<>>>()> beat_;
    std::function<void(ApiResponse<>)> lost_;

    Timer refresh_;
    std::optional<Task<RtcRenewal>> renewal_;
    int renewalGeneration_ = -1;

    Timer grace_;
    Timer reconnect_;
    int reconnectAttempts_ = 0;
};

} // namespace jorvex
