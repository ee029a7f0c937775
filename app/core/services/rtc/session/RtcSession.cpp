/*
 * Runs one media session from the engine's start to its release, with timers for heartbeat,
 * credential refresh, grace and reconnecting. Work that waits notes generation_ beforehand and
 * compares it afterwards, so that an answer from before a teardown changes nothing. A running
 * start, teardown or renewal is held in an optional field, which later callers share and a
 * completion callback clears. The reconnect timer and its count stand apart from the generation.
 */
#include "core/services/rtc/session/RtcSession.h"

#include "core/utils/Log.h"

#include <QPointer>

namespace jorvex {

Duration rtcCredentialRefreshDelay(const QDateTime& expiry, const QDateTime& now)
{
    // An expiry 20 minutes away gives 1'200'000 - 300'000 ms, a refresh in 15 minutes. One 4
    // minutes away gives -60'000 ms, which is raised to one second.
    const Duration delay{now.msecsTo(expiry) - 300'000};
    return std::max<Duration>(delay, 1s);
}

bool heartbeatLosesMembership(qint64 code, int consecutiveFailures)
{
    // A 403 loses the membership on its first failure, while a 408, 429 or 503 has to be the fifth
    // in a row.
    const bool refused = code >= 400 && code <= 499 && code != 408 && code != 429;
    return refused || consecutiveFailures >= 5;
}

RtcSession::RtcSession(const char* logTag, RtcSessionTimings timings)
    : logTag_(logTag), timings_(std::move(timings))
{
}

RtcSession::~RtcSession()
{
    newGeneration();
    reconnect_.stop();
    if (engine_ && handler_)
        engine_->unregisterEventHandler(handler_);
}

// Leaves reconnect_ running; the destructor and abandon() stop it themselves.
void RtcSession::newGeneration()
{
    ++generation_;
    stopHeartbeat();
    refresh_.stop();
    grace_.stop();
    renewal_.reset();
}

// ---- The engine ---------------------------------------------------------------------------------------

Task<> RtcSession::start(RtcEngineContext context, RtcEventHandlerPtr handler,
                         std::function<bool()> stillWanted)
{
    // A caller that finds an engine or a running start has its own context, handler and
    // stillWanted ignored.
    if (engine_)
        return readyTask();
    if (start_)
        return *start_;
    // A start that ends at once lets go of the field before this returns, so the caller gets its own handle.
    auto start = doStart(std::move(context), std::move(handler), std::move(stillWanted));
    start_ = start;
    // The session may be gone when this runs, hence the QPointer. The isDone() check keeps a late
    // callback from clearing a newer start that still runs.
    start.whenDone([this, alive = QPointer(this)] {
        if (alive && start_ && start_->isDone())
            start_.reset();
    });
    return start;
}

Task<> RtcSession::doStart(RtcEngineContext context, RtcEventHandlerPtr handler,
                           std::function<bool()> stillWanted)
{
    if (engine_)
        co_return;
    if (context.appId.trimmed().isEmpty())
        throw RtcError("App ID not configured");
    const auto generation = generation_;
    auto engine = createRtcEngine();
    std::exception_ptr failure;
    try {
        engine->initialize(context);
    } catch (...) {
        // A coroutine cannot await inside a catch block, so the exception is kept until the engine
        // has been released.
        failure = std::current_exception();
    }
    if (failure) {
        co_await engine->release();
        std::rethrow_exception(failure);
    }
    // A start made during a teardown already carries the new generation, so the comparison alone
    // would let it through; isTearingDown() catches that case.
    if (engine_ || isTearingDown() || generation != generation_ || (stillWanted && !stillWanted())) {
        co_await engine->release();
        co_return;
    }
    engine_ = std::move(engine);
    handler_ = std::move(handler);
    // The handler is registered before the audio is enabled, so it hears what that sets off, and
    // the owner is told last, when the engine is ready for use.
    if (handler_)
        engine_->registerEventHandler(handler_);
    engine_->enableAudio();
    engineChanged();
}

Task<> RtcSession::startSettled()
{
    if (!start_)
        co_return;
    // Awaited through a handle of its own, since the field lets go of the start once it ends.
    const auto start = *start_;
    // Only the end of the start matters here; its failure goes to those who called start().
    try {
        co_await start;
    } catch (const std::exception&) {
    }
}

Task<> RtcSession::teardown(std::function<Task<>()> whileLeaving)
{
    // A caller that joins a running teardown gets its handle, and its own whileLeaving is not run.
    if (teardown_)
        return *teardown_;
    auto teardown = doTeardown(std::move(whileLeaving));
    teardown_ = teardown;
    teardown.whenDone([this, alive = QPointer(this)] {
        if (alive && teardown_ && teardown_->isDone())
            teardown_.reset();
    });
    return teardown;
}

Task<> RtcSession::doTeardown(std::function<Task<>()> whileLeaving)
{
    newGeneration();
    // Both go at once, so that no later event of the old engine reaches the owner.
    auto engine = std::move(engine_);
    auto handler = std::move(handler_);
    if (engine)
        engineChanged();
    if (engine && handler)
        engine->unregisterEventHandler(handler);
    // The leave is begun here but awaited only after whileLeaving, so the two can overlap. Without
    // an engine whileLeaving still runs.
    std::optional<Task<>> leaving;
    if (engine)
        leaving = engine->leaveChannel();
    if (whileLeaving)
        co_await whileLeaving();
    if (!engine)
        co_return;
    try {
        co_await *leaving;
    } catch (const std::exception& error) {
        logLine(logTag_) << "Leave RTC room error:" << error.what();
    }
    try {
        engine->stopPreview();
    } catch (const std::exception& error) {
        logLine(logTag_) << "Stop RTC preview error:" << error.what();
    }
    try {
        co_await engine->release();
    } catch (const std::exception& error) {
        logLine(logTag_) << "Release RTC engine error:" << error.what();
    }
}

// Unlike a teardown this keeps engine_ in place, so engine() still returns it. Clearing handler_
// keeps the destructor from unregistering it a second time.
void RtcSession::abandon()
{
    newGeneration();
    reconnect_.stop();
    if (engine_ && handler_)
        engine_->unregisterEventHandler(handler_);
    handler_.reset();
    // The engine's own teardown bounds its waits; whatever it still runs is cut off with it.
    if (engine_)
        engine_->leaveChannel();
}

// ---- The heartbeat ------------------------------------------------------------------------------------

void RtcSession::startHeartbeat(std::function<Task<std::optional<ApiResponse<>>>()> beat,
                                std::function<void(ApiResponse<>)> lost)
{
    stopHeartbeat();
    beat_ = std::move(beat);
    lost_ = std::move(lost);
    const auto generation = generation_;
    // Armed first, so that a first beat that loses the membership at once stops it for good.
    heartbeat_.every(timings_.heartbeatPeriod, [this, generation] { beatOnce(generation); });
    beatOnce(generation);
}

void RtcSession::stopHeartbeat()
{
    heartbeat_.stop();
    beatFailures_ = 0;
}

Task<> RtcSession::beatOnce(int generation)
{
    // A tick that finds a beat still waiting is skipped, not queued: with a 15 s period and an
    // answer after 40 s, the ticks at 15 s and 30 s send nothing.
    if (beatInFlight_ || generation != generation_ || !beat_)
        co_return;
    beatInFlight_ = true;
    // Copied, since a new startHeartbeat() may replace beat_ during the wait.
    const auto beat = beat_;
    const auto answer = co_await beat();
    // Cleared before the generation is checked, or a stale answer would block the beats of the
    // next generation.
    beatInFlight_ = false;
    if (generation != generation_ || !answer)
        co_return;
    const auto& reply = *answer;
    if (reply.isSuccess()) {
        beatFailures_ = 0;
        co_return;
    }
    ++beatFailures_;
    logLine(logTag_) << "Heartbeat failed:" << reply.code << reply.message;
    if (heartbeatLosesMembership(reply.code, beatFailures_)) {
        // Stopped before the owner is told, so that a heartbeat started from within lost stays
        // running. The local copy keeps the function alive if that call replaces lost_.
        stopHeartbeat();
        if (const auto lost = lost_)
            lost(reply);
    }
}

// ---- The credentials ----------------------------------------------------------------------------------

void RtcSession::scheduleRefresh(const QDateTime& expiry, std::function<void()> refresh)
{
    // The earlier schedule goes even when the new expiry is invalid.
    refresh_.stop();
    if (!expiry.isValid())
        return;
    const auto generation = generation_;
    refresh_.once(rtcCredentialRefreshDelay(expiry, Clock::now().toUTC()),
                  [this, generation, refresh = std::move(refresh)] {
                      if (generation == generation_)
                          refresh();
                  });
}

Task<RtcRenewal> RtcSession::renew(std::function<Task<ApiResponse<RtcCredentials>>()> fetch,
                                   std::function<bool()> current)
{
    if (renewal_ && renewalGeneration_ == generation_ && !renewal_->isDone())
        return *renewal_;
    auto renewal = doRenew(std::move(fetch), std::move(current));
    // A renewal that ended without waiting is returned but not stored, so nothing is left to
    // clear.
    if (renewal.isDone())
        return renewal;
    renewal_ = renewal;
    renewalGeneration_ = generation_;
    renewal.whenDone([this, alive = QPointer(this)] {
        if (alive && renewal_ && renewal_->isDone())
            renewal_.reset();
    });
    return renewal;
}

Task<RtcRenewal> RtcSession::doRenew(std::function<Task<ApiResponse<RtcCredentials>>()> fetch,
                                     std::function<bool()> current)
{
    using Result = RtcRenewal::Result;
    auto* engine = engine_.get();
    const auto generation = generation_;
    // The raw pointer is used only while it still equals engine_. With no engine this is false
    // from the start and the renewal ends as stale.
    const auto isCurrent = [this, engine, generation, current] {
        return engine && engine_.get() == engine && generation_ == generation && (!current || current());
    };
    if (!isCurrent())
        co_return RtcRenewal{};
    const auto reply = co_await fetch();
    if (!isCurrent()) {
        logLine(logTag_) << "Discard refreshed credentials for a stale session";
        co_return RtcRenewal{};
    }
    // A successful reply without data or with a blank credential counts as refused too, so `code`
    // may then be one of success.
    if (!reply.isSuccess() || !reply.data || reply.data->credential.trimmed().isEmpty())
        co_return RtcRenewal{.result = Result::refused, .code = reply.code, .message = reply.message};
    const auto credentials = *reply.data;
    try {
        co_await engine->renewCredentials(credentials.privateMapKey, credentials.credential);
    } catch (const RtcCredentialRenewalTimeoutException& error) {
        logLine(logTag_) << "RTC credential refresh failed:" << error.what();
        co_return RtcRenewal{.result = isCurrent() ? Result::timedOut : Result::stale};
    } catch (const std::exception& error) {
        logLine(logTag_) << "RTC credential refresh failed:" << error.what();
        co_return RtcRenewal{.result = isCurrent() ? Result::failed : Result::stale,
                             .code = clientFailureCode,
                             .message = QString::fromUtf8(error.what())};
    }
    if (!isCurrent())
        co_return RtcRenewal{};
    // The next refresh is not scheduled here; the caller gets the expiry to do so.
    co_return RtcRenewal{.result = Result::renewed, .expiry = credentials.expiry};
}

// ---- The lost link and reconnecting -------------------------------------------------------------------

void RtcSession::startGrace(std::function<void()> expired)
{
    // A second loss does not extend the grace: with 30 s, losses at 0 s and 20 s still expire at
    // 30 s.
    if (grace_.isActive())
        return;
    const auto generation = generation_;
    grace_.once(timings_.disconnectGrace, [this, generation, expired = std::move(expired)] {
        if (generation == generation_)
            expired();
    });
}

Duration RtcSession::reconnectDelay(int attempt) const
{
    if (timings_.reconnectDelays.empty())
        return 1s;
    // Attempts count from 1 and are clamped to the list: by default attempt 1 waits 1 s, attempt 4
    // waits 4 s, and attempt 12 would get the last wait, 8 s.
    const auto index = std::clamp<qsizetype>(attempt - 1, 0, qsizetype(timings_.reconnectDelays.size()) - 1);
    return timings_.reconnectDelays[size_t(index)];
}

std::optional<int> RtcSession::scheduleReconnect(std::function<void()> attempt)
{
    // While an attempt is pending its number is returned and the function passed in is dropped.
    if (reconnect_.isActive())
        return reconnectAttempts_;
    if (reconnectAttempts_ >= int(timings_.reconnectDelays.size()))
        return std::nullopt;
    // Counted before the delay is looked up, since reconnectDelay() takes the first attempt as 1.
    ++reconnectAttempts_;
    reconnect_.once(reconnectDelay(reconnectAttempts_), std::move(attempt));
    return reconnectAttempts_;
}

} // namespace jorvex
