/*
 * Checks that whichever of a call and a meeting holds the client's one media engine keeps it, and
 * that the later one gives way. The fixture signs Alice in and has Bob start and join a meeting of
 * their group; joinMeeting() then takes her through the server's join and the media join. Each
 * test notes the engine's owner once the first session is up and compares it after the second has
 * tried.
 */
#include "core/services/rtc/RtcEngine.h"
#include "domain/call/CallService.h"
#include "domain/meeting/MeetingMediaSession.h"
#include "support/rtc/AnsweringRooms.h"
#include "support/rtc/MediaServerProcess.h"
#include "support/rtc/ServedRooms.h"
#include "support/server/ServerTest.h"
#include "tools/devserver/MediaRooms.h"
#include "tools/devserver/model/Calls.h"
#include "tools/devserver/model/Meetings.h"

namespace jorvex {
namespace {

/// Alice's one engine, between a call and a meeting of her group.
class CallsBesideMeetings : public ServerTest {
protected:
    CallsBesideMeetings()
    {
        serveRooms(server.backend().state<devserver::MediaRooms>(), media);
        signIn("alice");
        const auto group = bob.createGroup("Hike", {"alice"});
        meetingId = devserver::startMeeting(server.backend(), group, bob.id(), "Route").id;
        bob.post("/meeting/join", {{"meeting_id", meetingId}});
    }

    CallService& calls() { return callServiceProvider(); }
    MeetingMediaSession& meeting() { return meetingMediaSessionProvider(); }
    RtcEngine* owner() { return RtcEngine::ownership().owner(); }
    MeetingJoinOutcome joinMeeting()
    {
        await(meeting().follow(meetingId));
        // The server has to accept the join, as its answer's data is dereferenced at once; the
        // returned outcome is that of the media join.
        return await(meeting().join(*await(meetingServiceProvider().joinMeeting(meetingId)).data));
    }

    MediaServerProcess media;
    AnsweringRooms rooms;
    const Actor bob = server.as("bob");
    QString meetingId;
};

TEST_F(CallsBesideMeetings, ACallPlacedDuringAMeetingFailsAndTheMeetingKeepsItsMedia)
{
    ASSERT_EQ(joinMeeting(), MeetingJoinOutcome::connected);
    auto* engine = owner();
    // Without this check, the comparison at the end could pass as null against null.
    ASSERT_NE(engine, nullptr);

    EXPECT_FALSE(await(calls().startCall("", "Bob", bob.id(), CallType::voice)));
    EXPECT_EQ(calls().callState().errorMessage, "Call failed. Please try again.");
    EXPECT_EQ(calls().callState().state, CallState::idle);
    EXPECT_EQ(server.requestCount("POST /call/create"), 0) << "Bob's client never rang";
    EXPECT_EQ(rooms.size(), 1u) << "no second room was entered";
    EXPECT_EQ(owner(), engine);
    EXPECT_TRUE(meeting().isConnected());
    EXPECT_FALSE(rooms.back()->calls.contains("exit"));
}

TEST_F(CallsBesideMeetings, ACallDuringAMeetingFindsTheUserBusyAndTheMeetingKeepsItsMedia)
{
    ASSERT_EQ(joinMeeting(), MeetingJoinOutcome::connected);
    auto* engine = owner();
    int presented = 0;
    calls().onIncomingCall = [&](const CallInfo&) { ++presented; };
    // In the meeting's room, and while its lost link waits to come back: the engine is the meeting's.
    for (const bool lost : {false, true}) {
        // The pass with the link up has to come first, since nothing restores the link after the
        // second pass drops it.
        SCOPED_TRACE(lost);
        if (lost)
            rooms.back()->listener().connectionLost();
        // One more call than before means that back() is this pass's call, not the one already
        // ended as busy in the pass before.
        const auto before = server.backend().state<devserver::Calls>().all.size();
        const auto reply =
            bob.post("/call/create", {{"target_user_id", server.userId("alice")}, {"call_type", "voice"}});
        // The server accepts the call at first, so busy shows up later in its record and has to be
        // waited for.
        ASSERT_EQ(reply.code(), 0);
        ASSERT_EQ(server.backend().state<devserver::Calls>().all.size(), before + 1);
        // Bob hears busy; nothing rings here.
        EXPECT_EVENTUALLY(server.backend().state<devserver::Calls>().all.back().endReason, "busy");
        EXPECT_EQ(server.backend().state<devserver::Calls>().all.back().status,
                  devserver::Call::Status::ended);
        EXPECT_EQ(calls().callState().state, CallState::idle);
        // This counts only after busy has arrived: earlier, zero could mean that the call had not
        // reached her yet.
        EXPECT_EQ(presented, 0);
        EXPECT_EQ(rooms.size(), 1u);
        EXPECT_EQ(owner(), engine);
        // With lost false the meeting must be connected, with lost true it must not be.
        EXPECT_NE(meeting().isConnected(), lost);
        EXPECT_FALSE(rooms.back()->calls.contains("exit"));
    }
}

TEST_F(CallsBesideMeetings, AMeetingJoinedDuringACallIsGivenUpAndTheCallGoesOn)
{
    ASSERT_TRUE(await(calls().startCall("", "Bob", bob.id(), CallType::voice)));
    auto* engine = owner();
    ASSERT_NE(engine, nullptr);

    EXPECT_EQ(joinMeeting(), MeetingJoinOutcome::failed);
    EXPECT_TRUE(meeting().status().startsWith("Failed to initialize the audio/video engine.\n"));
    // The server had already let her in, so the failed media join has to be followed by a leave.
    // If none was sent, value(0) yields an empty request and the comparison fails.
    EXPECT_EQ(server.requests("POST /meeting/leave").value(0).json()["reason"].toString(), "rtc_join_failed");
    // This one room is the call's, so back() below looks for an exit from the call.
    EXPECT_EQ(rooms.size(), 1u);
    EXPECT_EQ(owner(), engine);
    EXPECT_EQ(calls().callState().state, CallState::outgoing);
    EXPECT_FALSE(rooms.back()->calls.contains("exit"));
}

} // namespace
} // namespace jorvex
