/*
 * Runs Alice's call service against a test server, while Bob and Carol act through requests of
 * their own, and checks what both ends see. A factory gives the RTC engine rooms that the tests
 * can reach, so a test plays the media side by calling a room's listener: a peer enters, a link
 * drops, a device fails. A room is read during its call and its log afterwards, since the log
 * outlives it. Results that need a round trip are waited for with EVENTUALLY, while plain checks
 * hold at that very moment. Tests of time limits freeze the Clock, advance it and reset it at
 * their end.
 */
#include "domain/call/CallService.h"
#include "core/i18n/LanguageNotifier.h"
#include "core/services/rtc/RtcEngine.h"
#include "core/services/session/AuthService.h"
#include "support/rtc/AnsweringRoom.h"
#include "support/rtc/MediaServerProcess.h"
#include "support/server/ServerTest.h"
#include "tools/devserver/MediaRooms.h"
#include "tools/devserver/model/Calls.h"

namespace jorvex {
namespace {

// The server of the base class and the members here are built before the constructor's body runs,
// so the media process exists when the body asks for its address and keys.
class Calls : public ServerTest {
protected:
    Calls()
    {
        server.backend().state<devserver::MediaRooms>().configure(media.url(), media.tokenSecret(),
                                                                  media.roomKey());
        // The server learns of the media process with some delay, and a call placed before that
        // would find no media.
        waitUntil([&] { return server.backend().state<devserver::MediaRooms>().available(); }, 10s);
        // The factory captures this fixture, and the room it returns belongs to the caller. The
        // fixture keeps a bare pointer to the room and a share of its log.
        RtcEngine::setBackendFactory([this](const QUrl&) -> std::unique_ptr<RoomBackend> {
            auto room = std::make_unique<AnsweringRoom>(logs.emplace_back(std::make_shared<QStringList>()));
            rooms.push_back(room.get());
            return room;
        });
        signIn("alice");
    }

    // Runs before the members are destroyed, so no factory that points into this fixture is left
    // for a later test.
    ~Calls() override { RtcEngine::setBackendFactory({}); }

    CallService& calls() { return callServiceProvider(); }
    const CallServiceState& state() { return calls().callState(); }
    // The newest room, usable only while its engine keeps it. Calling this before a room was made
    // is undefined, so tests that wait for the first one check rooms.empty() first.
    AnsweringRoom& room() { return *rooms.back(); }

    // The server's newest call. It becomes another one as soon as a call is placed, so a test that
    // still needs the earlier call keeps its id.
    devserver::Call& serverCall() { return server.backend().state<devserver::Calls>().all.back(); }

    /// Alice calls Bob, and the call rings at his end.
    void callBob(CallType type = CallType::video)
    {
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(await(calls().startCall("", "Bob", bob.id(), type)))
            << calls().callState().errorMessage.value_or("").toStdString();
    }

    /// Bob calls Alice; it rings here.
    qint64 bobCalls(CallType type = CallType::voice)
    {
        const auto reply =
            bob.post("/call/create", {{"target_user_id", alice.id()},
                                      {"call_type", type == CallType::video ? "video" : "voice"}});
        // EXPECT instead of ASSERT, which cannot be used in a function that returns a value.
        EXPECT_EQ(reply.code(), 0) << reply.message().toStdString();
        // The id is returned only after the ring has arrived, so a test can answer or refuse
        // straight away.
        EXPECT_EVENTUALLY(state().state, CallState::incoming);
        return reply.data()["call_id"].toInteger();
    }

    bool noEngineLeft() { return RtcEngine::ownership().owner() == nullptr; }

    MediaServerProcess media;
    // Not owned: a pointer dangles once its room has been let go.
    std::vector<AnsweringRoom*> rooms;
    /// What each room was asked, once it has gone.
    std::deque<std::shared_ptr<QStringList>> logs;
    const Actor alice = server.as("alice");
    const Actor bob = server.as("bob");
    const Actor carol = server.as("carol");
};

// The server's accept only moves the call to connecting. It takes the peer's entry into the room
// to connect it and to set the connect time.
TEST_F(Calls, AnAnsweredVideoCallConnectsWhenThePeerArrivesAndEndsOnBothSidesWithItsRecord)
{
    callBob();
    EXPECT_EQ(state().state, CallState::outgoing);
    EXPECT_TRUE(state().isSpeakerOn) << "a video call starts on the loudspeaker";
    EXPECT_EQ(room().entered.roomId, serverCall().channelName());
    EXPECT_EQ(room().entered.userId, alice.id());
    EXPECT_FALSE(room().entered.privateMapKey.isEmpty());
    EXPECT_TRUE(room().entered.video);
    // The heartbeat already runs while the call is ringing, before Bob has answered.
    EXPECT_EVENTUALLY(server.requestCount("POST /call/heartbeat"), 1);
    ASSERT_EQ(server.eventsFor("bob", "incoming_call").size(), 1);

    EXPECT_EQ(bob.post("/call/accept", {{"call_id", serverCall().id}}).code(), 0);
    EXPECT_EVENTUALLY(state().state, CallState::connecting);
    room().listener().remoteUserEnterRoom(bob.id());
    EXPECT_EVENTUALLY(state().state, CallState::connected);
    EXPECT_TRUE(state().callInfo->connectTime.has_value());
    EXPECT_EQ(state().callInfo->remoteRtcUserId, bob.id());

    EXPECT_EQ(bob.post("/call/end", {{"call_id", serverCall().id}, {"reason", "hangup"}}).code(), 0);
    EXPECT_EVENTUALLY(state().state, CallState::idle);
    // Read from the log, because the room may be gone once the state is idle.
    EXPECT_THAT(*logs.back(), Contains("exit"));
    EXPECT_TRUE(noEngineLeft()) << "a meeting can take the media next";
    EXPECT_EQ(server.requestCount("POST /call/end"), 0) << "the peer's end is not echoed";
    // The call leaves its record as the last message of the chat.
    EXPECT_EQ(server.chat(server.backend().chats().all.back().uuid).messages.back().type,
              devserver::messageType::call);
}

// The remote id is known while the call still rings, so it cannot come from whoever enters the
// room first.
TEST_F(Calls, TheRemotePartyIsTheOneTheGrantNamesAndOtherPublishersComeAndGoFreely)
{
    callBob();
    EXPECT_EQ(state().callInfo->remoteRtcUserId, bob.id());
    EXPECT_EQ(bob.post("/call/accept", {{"call_id", serverCall().id}}).code(), 0);
    EXPECT_EVENTUALLY(state().state, CallState::connecting);
    // Bob's shared screen, say, publishes under a display of its own.
    room().listener().remoteUserEnterRoom(bob.id() + "-screen");
    room().listener().userVideoAvailable(bob.id() + "-screen", true);
    EXPECT_EQ(state().state, CallState::connecting) << "only Bob connects the call";
    room().listener().remoteUserEnterRoom(bob.id());
    EXPECT_EVENTUALLY(state().state, CallState::connected);
    room().listener().userVideoAvailable(bob.id(), false);
    EXPECT_EVENTUALLY(state().isRemoteVideoEnabled, false);

    // Had Carol or the screen been taken for the remote party, their leaving would start the 30 s
    // wait that Bob's leaving starts below. Advancing 31 s would then have ended the call.
    Clock::freeze();
    room().listener().remoteUserEnterRoom(carol.id());
    room().listener().userVideoAvailable(carol.id(), true);
    room().listener().remoteUserLeaveRoom(carol.id(), 0);
    room().listener().remoteUserLeaveRoom(bob.id() + "-screen", 0);
    Clock::advance(31s);
    EXPECT_EQ(state().state, CallState::connected);
    EXPECT_EQ(state().callInfo->remoteRtcUserId, bob.id());
    EXPECT_FALSE(state().isRemoteVideoEnabled) << "nobody else's camera stands in for Bob's";

    // Bob himself leaving the room does not end the call at once: he has 30 s to come back, and
    // then this side ends it and tells the server why.
    room().listener().remoteUserLeaveRoom(bob.id(), 1);
    Clock::advance(30s);
    EXPECT_EVENTUALLY(state().state, CallState::idle);
    ASSERT_EVENTUALLY(server.requestCount("POST /call/end"), 1);
    EXPECT_EQ(server.requests("POST /call/end")[0].json()["reason"], "remote_network_timeout");
    Clock::reset();
}

// Counting the signal catches a rejection that is reported twice, which a mere flag would hide.
TEST_F(Calls, ADeclinedCallSaysSoOnceAndEndsWithoutEchoingTheEnd)
{
    int declined = 0;
    QObject::connect(&calls(), &CallService::declined, [&] { ++declined; });
    callBob();
    EXPECT_EQ(bob.post("/call/reject", {{"call_id", serverCall().id}, {"reason", "decline"}}).code(), 0);
    EXPECT_EVENTUALLY(state().state, CallState::idle);
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(server.requestCount("POST /call/end"), 0);
    EXPECT_TRUE(noEngineLeft());
}

// Covers the callee's side: one ring is presented, a second caller is turned away without
// disturbing it, and the answer enters the room of the server's call.
TEST_F(Calls, RingingHereIsAnsweredOnceWhileASecondCallerIsRefusedAsBusy)
{
    std::optional<CallInfo> presented;
    calls().onIncomingCall = [&](const CallInfo& info) { presented = info; };
    const auto id = bobCalls();
    // The callback has run by the time the state is incoming, so whoever watches the state can
    // rely on it.
    ASSERT_TRUE(presented);
    EXPECT_EQ(presented->callId, id);
    EXPECT_EQ(presented->peerId, bob.id());
    EXPECT_FALSE(presented->isOutgoing);

    // A second caller that reached this client before the back end knew it was busy.
    server.push(
        "alice", "incoming_call",
        {{"call_id", id + 100}, {"channel_name", "9"}, {"caller_id", carol.id()}, {"caller_name", "Carol"}});
    // The refusal must carry the second call's id and leave the first call as the current one.
    EXPECT_EVENTUALLY(server.requestCount("POST /call/reject"), 1);
    EXPECT_EQ(server.requests("POST /call/reject")[0].json()["reason"], "busy");
    EXPECT_EQ(state().callInfo->callId, id) << "the ringing call goes on";

    // Not awaited yet, so that the state between the press of the button and the server's reply
    // can be checked, along with a second press during it.
    const auto answering = calls().acceptCall();
    EXPECT_EQ(state().state, CallState::connecting) << "at once, before anything is awaited";
    EXPECT_FALSE(await(calls().acceptCall())) << "one answer at a time";
    EXPECT_TRUE(await(answering));
    EXPECT_EQ(room().entered.roomId, serverCall().channelName());
    EXPECT_FALSE(room().entered.video);
    EXPECT_EQ(state().audioRoute, AudioRouteType::speakerPhone)
        << "a desktop voice call is not on an earpiece";
    // The check below expects that nothing happens, which cannot be waited for, so events still
    // under way are given time to arrive.
    settle();
    EXPECT_EQ(state().state, CallState::connecting)
        << "the answering device is not told it answered elsewhere";

    room().listener().remoteUserEnterRoom(bob.id());
    EXPECT_EVENTUALLY(state().state, CallState::connected);
    calls().finish();
    EXPECT_EVENTUALLY(state().state, CallState::idle);
    EXPECT_EVENTUALLY(server.eventsFor("bob", "call_ended").size(), 1);
    EXPECT_TRUE(noEngineLeft());
}

// The first cancel is still waiting for its request while the second call starts, so each step
// after such a wait must check that the call it began with is still the current one.
TEST_F(Calls, ACallCancelledAndPlacedAgainAtOnceCanItselfBeCancelledAndLeavesNoCapture)
{
    callBob(CallType::voice);
    // Kept now, since serverCall() means the second call once that is placed.
    const auto first = serverCall().id;
    const auto cancelling = calls().cancelCall();
    // The state is ended before the request has been answered, and this already allows a new
    // start.
    EXPECT_EQ(state().state, CallState::ended);
    callBob(CallType::voice);
    const auto second = serverCall().id;
    EXPECT_NE(second, first);
    // Finishing late, the first cancel must not set the state to idle or close the second call's
    // room.
    await(cancelling);
    EXPECT_EQ(state().state, CallState::outgoing) << "the first cancel leaves the new call alone";

    await(calls().cancelCall());
    EXPECT_EQ(state().state, CallState::idle) << "the new call is cancelled in its turn";
    EXPECT_EQ(server.eventsFor("bob", "call_cancelled").size(), 2);
    EXPECT_TRUE(noEngineLeft());
    // Both rooms must have been left: one without its exit would keep the microphone open although
    // the state is idle.
    ASSERT_EVENTUALLY(logs.size(), 2);
    for (const auto& each : logs)
        EXPECT_THAT(*each, Contains("exit"));
}

// An event counts only if it names the current call. An end with another id or none is dropped,
// and so is a cancel, which is the caller's to send, when the call is an outgoing one.
TEST_F(Calls, EventsOfOtherCallsAreIgnoredAndLateOnesNeverRing)
{
    callBob();
    const auto id = serverCall().id;
    server.push("alice", "call_ended", {{"call_id", id + 5}, {"reason", "hangup"}});
    server.push("alice", "call_cancelled", {{"call_id", id}});
    server.push("alice", "call_ended", {{"reason", "hangup"}});
    settle();
    EXPECT_EQ(state().state, CallState::outgoing) << "neither another call's end nor a cancel of an own call";

    // A cancel that overtook its own ring.
    server.push("alice", "call_cancelled", {{"call_id", 9001}});
    // Alice's own call has to go first. Otherwise Carol's ring would be refused as busy, and the
    // test would not show that the earlier cancel keeps it out.
    await(calls().cancelCall());
    // The id comes as text here and came as a number in the cancel; both must be read as the same
    // call for the cancel to be remembered against it.
    server.push("alice", "incoming_call",
                {{"call_id", "9001"}, {"channel_name", "9"}, {"caller_id", carol.id()}, {"caller_name", ""}});
    settle();
    EXPECT_EQ(state().state, CallState::idle);
    // The late ring is dropped silently: the call is over, so there is nothing to refuse.
    EXPECT_EQ(server.requestCount("POST /call/reject"), 0);
}

TEST_F(Calls, ARefusedStartSaysWhyAndLeavesNothingRunning)
{
    server.backend().state<devserver::Blocks>().byUser[alice.id()] << bob.id();
    EXPECT_FALSE(await(calls().startCall("", "Bob", bob.id(), CallType::voice)));
    EXPECT_EQ(state().errorMessage, "This user is blocked. Unable to start a call.");
    // The block is noticed before a call is created, so Bob's side never hears of the attempt.
    EXPECT_EQ(server.requestCount("POST /call/create"), 0);

    server.backend().state<devserver::Blocks>().byUser.clear();
    // The block is lifted and Bob is put into a call with Carol directly in the server's state, so
    // this refusal comes from the server.
    const auto busy = server.backend().state<devserver::Calls>().all.emplace_back(
        devserver::Call{.id = 500, .callerId = carol.id(), .calleeId = bob.id(), .type = "voice"});
    EXPECT_FALSE(await(calls().startCall("", "Bob", bob.id(), CallType::voice)));
    EXPECT_EQ(state().errorMessage, "Call failed. Please try again.")
        << "the server's Chinese text, localised";
    EXPECT_EQ(state().state, CallState::idle);
    EXPECT_TRUE(noEngineLeft());
}

// The call exists on the server, and rings at Bob's, before the room is entered. A failed entry
// must therefore close it there, or Bob could answer a call that has no caller.
TEST_F(Calls, AFailedEntryClosesTheCallOnTheBackEndWithTheEntrysReason)
{
    RtcEngine::setBackendFactory([this](const QUrl&) -> std::unique_ptr<RoomBackend> {
        auto room = std::make_unique<AnsweringRoom>(logs.emplace_back(std::make_shared<QStringList>()));
        // The room notes the request to enter but gives no result, so the test decides when and
        // how the entry ends.
        room->answers = false;
        rooms.push_back(room.get());
        return room;
    });
    const auto starting = calls().startCall("", "Bob", bob.id(), CallType::voice);
    // The room is made only after the server has replied, so until then there is none to ask.
    ASSERT_EVENTUALLY(rooms.empty() ? 0 : int(room().calls.count("enter")), 1);
    // This result travels through the engine's error to the reason that the server is sent, while
    // the user gets the general sentence.
    room().listener().enterRoom(-3320);
    EXPECT_FALSE(await(starting));
    EXPECT_EVENTUALLY(server.requestCount("POST /call/end"), 1);
    EXPECT_EQ(server.requests("POST /call/end")[0].json()["reason"], "rtc_join_failed_usersig");
    EXPECT_EQ(state().state, CallState::idle);
    EXPECT_EQ(state().errorMessage, "Call failed. Please try again.");
    EXPECT_FALSE(calls().startWasDeclined());
    EXPECT_TRUE(noEngineLeft());
}

// The start returns false for a refusal as for a failure. startWasDeclined() and the absent error
// message tell the two apart, so a busy callee is not shown as a fault.
TEST_F(Calls, ACalleeWhoIsBusyWhileTheCallerEntersTheRoomEndsTheStartAsDeclinedNotFailed)
{
    RtcEngine::setBackendFactory([this](const QUrl&) -> std::unique_ptr<RoomBackend> {
        auto room = std::make_unique<AnsweringRoom>(logs.emplace_back(std::make_shared<QStringList>()));
        // With the entry left open, Bob's rejection arrives while the start is still waiting for
        // its room.
        room->answers = false;
        rooms.push_back(room.get());
        return room;
    });
    int declined = 0;
    QObject::connect(&calls(), &CallService::declined, [&] { ++declined; });
    const auto starting = calls().startCall("", "Bob", bob.id(), CallType::voice);
    ASSERT_EVENTUALLY(rooms.empty() ? 0 : int(room().calls.count("enter")), 1);
    // His client is in a meeting, and answers at once.
    EXPECT_EQ(bob.post("/call/reject", {{"call_id", serverCall().id}, {"reason", "busy"}}).code(), 0);
    // The start must come back although the room never answers; the rejection is what ends the
    // wait.
    EXPECT_FALSE(await(starting));
    EXPECT_TRUE(calls().startWasDeclined());
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(state().errorMessage, std::nullopt);
    EXPECT_EQ(state().state, CallState::idle);
    EXPECT_EQ(serverCall().endReason, "busy");
    EXPECT_TRUE(noEngineLeft());

    // The next start that fails is a failure again.
    server.backend().state<devserver::Blocks>().byUser[alice.id()] << bob.id();
    // Fails because of the block. The mark of the earlier refusal has to be cleared by each start,
    // or this one would pass for declined too.
    EXPECT_FALSE(await(calls().startCall("", "Bob", bob.id(), CallType::voice)));
    EXPECT_FALSE(calls().startWasDeclined());
}

// Both ends give up after 30 s, but differently: the caller cancels with "answer_timeout", the
// callee rejects with "timeout".
TEST_F(Calls, ACallUnansweredForThirtySecondsIsWithdrawnByItsCallerAndDeclinedByItsCallee)
{
    // Frozen before the call is placed, so its limit is counted from a moment that stands still,
    // and 29 s and 30 s fall exactly on either side of it.
    Clock::freeze();
    callBob();
    Clock::advance(29s);
    EXPECT_EQ(state().state, CallState::outgoing);
    Clock::advance(1s);
    EXPECT_EVENTUALLY(state().state, CallState::idle);
    ASSERT_EVENTUALLY(server.eventsFor("bob", "call_cancelled").size(), 1);
    EXPECT_EQ(server.eventsFor("bob", "call_cancelled")[0]["reason"], "answer_timeout");

    const auto id = bobCalls();
    Clock::advance(29s);
    EXPECT_EQ(state().state, CallState::incoming) << "the withdrawn call's time-out is not the new one's";
    Clock::advance(1s);
    EXPECT_EVENTUALLY(state().state, CallState::idle);
    ASSERT_EVENTUALLY(server.requestCount("POST /call/reject"), 1);
    EXPECT_EQ(server.requests("POST /call/reject")[0].json()["call_id"], id);
    EXPECT_EQ(server.requests("POST /call/reject")[0].json()["reason"], "timeout");
    EXPECT_TRUE(noEngineLeft());
    Clock::reset();
}

// A lost link starts a grace of 30 s. Recovery after 20 s stops it, and the next loss starts a
// full one again.
TEST_F(Calls, ALostLinkReconnectsWithinTheGraceAndEndsTheCallAfterIt)
{
    callBob();
    EXPECT_EQ(bob.post("/call/accept", {{"call_id", serverCall().id}}).code(), 0);
    room().listener().remoteUserEnterRoom(bob.id());
    EXPECT_EVENTUALLY(state().state, CallState::connected);
    Clock::freeze();

    room().listener().connectionLost();
    EXPECT_EQ(state().connectionStatus, CallConnectionStatus::reconnecting);
    Clock::advance(20s);
    room().listener().connectionRecovery();
    EXPECT_EQ(state().connectionStatus, CallConnectionStatus::connected);
    // This makes 40 s since the first loss, past the 30 s, so a grace that was still running would
    // have ended the call by now.
    Clock::advance(20s);
    EXPECT_EQ(state().state, CallState::connected) << "the recovered link stopped the grace";

    room().listener().connectionLost();
    Clock::advance(30s);
    EXPECT_EVENTUALLY(state().state, CallState::idle);
    ASSERT_EVENTUALLY(server.requestCount("POST /call/end"), 1);
    EXPECT_EQ(server.requests("POST /call/end")[0].json()["reason"], "network_error");
    EXPECT_EQ(server.eventsFor("bob", "call_ended")[0]["reason"], "network_error");
    Clock::reset();
}

// Errors of a device and of reception are messages within a call that goes on: neither changes its
// state nor its connection status.
TEST_F(Calls, AFailedDeviceIsToldInTheInterfacesLanguageWhileTheCallGoesOn)
{
    callBob();
    EXPECT_EQ(bob.post("/call/accept", {{"call_id", serverCall().id}}).code(), 0);
    room().listener().remoteUserEnterRoom(bob.id());
    EXPECT_EVENTUALLY(state().state, CallState::connected);

    languageProvider().setLanguage(AppLanguage::zhCN);
    // The text is chosen by the code and the present language; the engine's English detail is not
    // what the user sees.
    room().listener().error(roomErrors::microphoneFailed, "The microphone cannot be used: device busy");
    EXPECT_EVENTUALLY(state().errorMessage, "麦克风无法使用");
    EXPECT_EQ(state().connectionStatus, CallConnectionStatus::connected)
        << "the link is fine, so nothing says it is recovering";
    EXPECT_EQ(state().state, CallState::connected);

    // Failing to receive someone else says nothing; failing to receive Bob says so and offers a retry.
    room().listener().subscriptionFailed(bob.id() + "-screen", 41);
    room().listener().subscriptionFailed(bob.id(), 42);
    EXPECT_EVENTUALLY(state().errorMessage, "对方的音视频无法接收");
    // The number of the failed feed is kept, because the retry has to name it to the room.
    EXPECT_EQ(state().unreceivedFeed, 42);
    EXPECT_TRUE(calls().property("canRetryMedia").toBool());
    EXPECT_EQ(state().connectionStatus, CallConnectionStatus::connected);
    calls().retryMedia();
    // The retry clears the reception error at once, without waiting for the media to come. The
    // microphone's error is held apart from it and so shows again.
    EXPECT_THAT(room().calls, Contains("retry 42"));
    EXPECT_FALSE(calls().property("canRetryMedia").toBool());
    EXPECT_EQ(state().errorMessage, "麦克风无法使用") << "the microphone that failed is still told";
}

TEST_F(Calls, CredentialsAreRenewedBeforeTheyExpireWithoutTheCallNoticing)
{
    // Set before the call, because the credential is issued with it. Six minutes less the five of
    // the renewal margin leave 60 s, so advancing 61 s makes the renewal due.
    server.backend().state<devserver::MediaRooms>().setTokenLifetime(std::chrono::minutes(6));
    callBob();
    EXPECT_EQ(bob.post("/call/accept", {{"call_id", serverCall().id}}).code(), 0);
    room().listener().remoteUserEnterRoom(bob.id());
    EXPECT_EVENTUALLY(state().state, CallState::connected);
    Clock::freeze();
    const auto first = room().entered.token;
    Clock::advance(61s);
    ASSERT_EVENTUALLY(server.requestCount("GET /call/token"), 1);
    ASSERT_EVENTUALLY(room().calls.filter("renew ").size(), 1);
    // The room must be given a new token. Passing on the old one would look like a renewal and
    // still expire.
    EXPECT_FALSE(room().calls.filter("renew ")[0].contains(first));
    EXPECT_EQ(state().state, CallState::connected);
    Clock::reset();
}

// The end of the call is a request of the signed-in user, so it has to be sent while the session
// still stands. Bob's event shows that the server took it.
TEST_F(Calls, SigningOutEndsTheCallBeforeTheSessionGoes)
{
    callBob();
    EXPECT_EQ(bob.post("/call/accept", {{"call_id", serverCall().id}}).code(), 0);
    room().listener().remoteUserEnterRoom(bob.id());
    EXPECT_EVENTUALLY(state().state, CallState::connected);
    await(authServiceProvider().logout());
    EXPECT_EVENTUALLY(server.eventsFor("bob", "call_ended").size(), 1);
    EXPECT_EQ(server.eventsFor("bob", "call_ended")[0]["reason"], "hangup");
    EXPECT_THAT(*logs.back(), Contains("exit")) << "the microphone is closed";
    EXPECT_TRUE(noEngineLeft());
}

// Covers the order of a hang-up: first the state, then the request, and the room last.
TEST_F(Calls, HangingUpShowsTheEndAndSendsItBeforeTheMediaStops)
{
    callBob();
    EXPECT_EQ(bob.post("/call/accept", {{"call_id", serverCall().id}}).code(), 0);
    room().listener().remoteUserEnterRoom(bob.id());
    EXPECT_EVENTUALLY(state().state, CallState::connected);

    // Real pipelines hold the thread while they stop, and the request and the view would wait for them.
    const auto ending = calls().endCall();
    EXPECT_EQ(state().state, CallState::ended);
    EXPECT_THAT(room().calls, Not(Contains("exit")));
    await(ending);
    EXPECT_THAT(*logs.back(), Contains("exit"));
    EXPECT_TRUE(noEngineLeft());
    EXPECT_EVENTUALLY(server.eventsFor("bob", "call_ended").size(), 1);
}

// The leave outlives the service that began it, so whatever it wakes on completion must not touch
// that service.
TEST_F(Calls, AServiceClosedWhileItsCallIsStillLeavingIsNotCalledBackOnceGone)
{
    callBob();
    EXPECT_EQ(bob.post("/call/accept", {{"call_id", serverCall().id}}).code(), 0);
    room().listener().remoteUserEnterRoom(bob.id());
    EXPECT_EVENTUALLY(state().state, CallState::connected);
    // The room answers the leave on a later turn, after the account's services have gone; the unfinished
    // leave then wakes whoever waited for it.
    calls().endCall();
    // The leave must have been asked for before the services go, or the test would not reach the
    // case it is about.
    ASSERT_EVENTUALLY(room().calls, Contains("exit"));
    restartContainer();
    // Lets the room's late answer arrive after the restart, when a call back into the old service
    // would reach a destroyed object.
    settle();
    EXPECT_TRUE(noEngineLeft());
}

} // namespace
} // namespace jorvex
