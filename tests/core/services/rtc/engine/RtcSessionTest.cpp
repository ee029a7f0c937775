/*
 * Checks the session around an engine: its heartbeat, credential renewal, refresh and grace
 * timers, reconnects and teardown. Rooms are scripted and the clock is frozen, so timers fire when
 * a test advances it and replies arrive when a test completes them. Much of it turns on the
 * session's generation: newGeneration() moves it on, as a teardown does, and answers or timers
 * from an older one must then have no effect. Reconnect attempts are counted across generations
 * until they are reset.
 */
#include "core/services/rtc/session/RtcSession.h"
#include "support/Testing.h"
#include "support/rtc/ScriptedRoom.h"

namespace jorvex {
namespace {

class Session : public Test {
protected:
    Session()
    {
        Clock::freeze();
        RtcEngine::setBackendFactory([this](const QUrl&) -> std::unique_ptr<RoomBackend> {
            auto room = std::make_unique<ScriptedRoom>();
            rooms.push_back(room.get());
            return room;
        });
    }

    ~Session() override
    {
        RtcEngine::setBackendFactory({});
        Clock::reset();
    }

    /// An engine in a room.
    void joined()
    {
        await(session.start({.appId = "jorvex-media", .mediaServer = QUrl("ws://127.0.0.1:8188")}, handler,
                            [] { return true; }));
        // A failed ASSERT returns from this helper only, so the calling test would carry on.
        ASSERT_NE(session.engine(), nullptr);
        const auto join = session.engine()->joinChannel("4101", {.rtcUserId = "u1"}, "token-1");
        settle();
        rooms.back()->listener().enterRoom(10);
        await(join);
    }

    /// A beat that answers with the next code of the list; 0 is a success.
    std::function<Task<std::optional<ApiResponse<>>>()> answering(std::vector<qint64> codes)
    {
        return [this, codes] {
            // The counter lives in the fixture, so a test can read how many beats were sent. Once
            // the list runs out its last code repeats: {0} answers every beat with 0.
            const auto code = codes.at(std::min(beats++, codes.size() - 1));
            return readyTask(std::optional(ApiResponse<>(code, "answer")));
        };
    }

    RtcSession session{"Test"};
    RtcEventHandlerPtr handler = std::make_shared<RtcEngineEventHandler>();
    std::vector<ScriptedRoom*> rooms;
    size_t beats = 0;
};

TEST_F(Session, TheHeartbeatLosesTheMembershipAtARefusalOrTheFifthFailureInARow)
{
    // 404 and 403 end the membership at the first beat. Other failures are counted, and the fifth
    // in a row ends it. In the last case four failures are followed by a 0 that restarts the
    // count, so the two after it do no harm.
    const struct {
        std::vector<qint64> codes;
        std::optional<size_t> lostAtBeat;
    } cases[] = {
        {{0}, std::nullopt},
        {{404}, 1},
        {{403}, 1},
        {{500, 408, 429, -1, 500}, 5},
        {{500, 500, 500, 500, 0, 500, 500}, std::nullopt},
    };
    for (const auto& [codes, lostAtBeat] : cases) {
        beats = 0;
        std::optional<size_t> lostAt;
        // The beat has raised the counter before its answer is judged, so a loss at the first beat
        // records 1.
        session.startHeartbeat(answering(codes), [&](ApiResponse<>) { lostAt = beats; });
        for (int tick = 0; tick < 7 && !lostAt; ++tick)
            Clock::advance(15s);
        EXPECT_EQ(lostAt, lostAtBeat) << codes.front();
        EXPECT_EQ(session.isBeating(), !lostAt);
        session.stopHeartbeat();
    }
}

TEST_F(Session, ABeatThatAnswersAfterANewGenerationIsDroppedAndBeatsNeverOverlap)
{
    Completer<std::optional<ApiResponse<>>> answer;
    int sent = 0;
    bool lost = false;
    session.startHeartbeat(
        [&] {
            ++sent;
            return answer.task();
        },
        [&](ApiResponse<>) { lost = true; });
    Clock::advance(15s);
    EXPECT_EQ(sent, 1) << "the first beat is still out";
    // A 404 would end the membership at once in the current generation, so silence after this call
    // shows that the late answer was dropped.
    session.newGeneration();
    answer.complete(ApiResponse<>(404, "gone"));
    settle();
    EXPECT_FALSE(lost);
    EXPECT_FALSE(session.isBeating());
}

TEST_F(Session, ARenewalIsSharedWhileItRunsAndDroppedWhenTheSessionMovesOn)
{
    joined();
    Completer<ApiResponse<RtcCredentials>> reply;
    int fetched = 0;
    const auto fetch = [&] {
        ++fetched;
        return reply.task();
    };
    const auto first = session.renew(fetch);
    // The first request is still unanswered, so this call joins it instead of fetching again, and
    // one reply completes both.
    const auto second = session.renew(fetch);
    EXPECT_EQ(fetched, 1);
    const auto expiry = Clock::now().addSecs(3600);
    reply.complete(ApiResponse<RtcCredentials>(0, "", RtcCredentials{"token-2", "pin-2", expiry}));
    EXPECT_EQ(await(first).result, RtcRenewal::Result::renewed);
    EXPECT_EQ(await(second).expiry, expiry);
    EXPECT_THAT(rooms.back()->calls, Contains("renew token-2 pin-2"));

    Completer<ApiResponse<RtcCredentials>> late;
    const auto stale = session.renew([&] { return late.task(); });
    // The credentials arrive for a session that has moved on: the caller is told so, and the room
    // must not be given them.
    session.newGeneration();
    late.complete(ApiResponse<RtcCredentials>(0, "", RtcCredentials{"token-3", "pin-3", expiry}));
    EXPECT_EQ(await(stale).result, RtcRenewal::Result::stale);
    EXPECT_THAT(rooms.back()->calls, Not(Contains("renew token-3 pin-3")));

    const auto refused = await(
        session.renew([] { return readyTask(ApiResponse<RtcCredentials>(ApiFailure{401, "expired"})); }));
    EXPECT_EQ(refused.result, RtcRenewal::Result::refused);
    EXPECT_EQ(refused.code, 401);
}

TEST_F(Session, RefreshAndGraceFireOnlyInTheirGeneration)
{
    int refreshed = 0;
    int expired = 0;
    // Refresh is due 300 seconds before the expiry, so 600 - 300 = 300, reached by the steps of 30
    // and 270 below.
    session.scheduleRefresh(Clock::now().toUTC().addSecs(600), [&] { ++refreshed; });
    session.startGrace([&] { ++expired; });
    // The added 10 would show if this second grace replaced the first or ran beside it.
    session.startGrace([&] { expired += 10; });
    Clock::advance(30s);
    EXPECT_EQ(expired, 1) << "a running grace is kept";
    Clock::advance(270s);
    EXPECT_EQ(refreshed, 1) << "five minutes before the expiry";

    session.scheduleRefresh(Clock::now().toUTC().addSecs(10), [&] { ++refreshed; });
    session.startGrace([&] { ++expired; });
    // Moving on cancels both timers; 60 seconds is well past the 30 of the grace, so either would
    // have fired by then.
    session.newGeneration();
    Clock::advance(60s);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(expired, 1);
}

TEST_F(Session, ReconnectsWaitLongerEachTimeAndStopAfterTheLast)
{
    std::vector<qint64> waits;
    auto last = Clock::now();
    int attempts = 0;
    std::function<void()> attempt = [&] {
        ++attempts;
        waits.push_back(last.msecsTo(Clock::now()) / 1000);
        last = Clock::now();
        session.newGeneration(); // each attempt tears down and joins afresh
        session.scheduleReconnect(attempt);
    };
    EXPECT_EQ(session.scheduleReconnect(attempt), 1);
    // An attempt is already waiting, so its number is returned again and the new callback is
    // dropped.
    EXPECT_EQ(session.scheduleReconnect([] { FAIL() << "one attempt at a time"; }), 1);
    for (int second = 0; second < 60; ++second)
        Clock::advance(1s);
    // The nine waits add up to 41 seconds, within the 60 that were stepped through, so a tenth
    // attempt would have been noticed if one had been allowed.
    EXPECT_EQ(waits, (std::vector<qint64>{1, 2, 2, 4, 4, 4, 8, 8, 8}));
    EXPECT_EQ(session.scheduleReconnect(attempt), std::nullopt);
    session.resetReconnects();
    EXPECT_EQ(session.scheduleReconnect(attempt), 1);
}

TEST_F(Session, ATeardownIsSharedLeavesReleasesAndLetsTheNextSessionStart)
{
    joined();
    int engineChanges = 0;
    session.engineChanged = [&] { ++engineChanges; };
    const auto generation = session.generation();
    int drained = 0;
    const auto first = session.teardown([&] {
        ++drained;
        return readyTask();
    });
    const auto second = session.teardown();
    // The session lets go of the engine at once, before the room has confirmed the exit.
    EXPECT_EQ(session.engine(), nullptr);
    EXPECT_GT(session.generation(), generation);
    settle();
    EXPECT_THAT(rooms.back()->calls, Contains("exit"));
    rooms.back()->listener().exitRoom(0);
    await(first);
    await(second);
    EXPECT_EQ(drained, 1);
    EXPECT_EQ(engineChanges, 1);
    EXPECT_EQ(RtcEngine::ownership().owner(), nullptr);

    // A start that a teardown overtakes gives its engine back.
    const auto start = session.start({.appId = "jorvex-media", .mediaServer = QUrl("ws://127.0.0.1:8188")},
                                     handler, [] { return false; });
    // The predicate answers false, which stands for the teardown having come in between.
    await(start);
    EXPECT_EQ(session.engine(), nullptr);
    EXPECT_EQ(RtcEngine::ownership().owner(), nullptr);
}

} // namespace
} // namespace jorvex
