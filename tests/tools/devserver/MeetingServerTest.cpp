/*
 * Tests the meeting endpoints of the development server: joining, approval, moderation, leaving,
 * lapsed seats, ended sessions and the console's start page. The fixture opens one meeting in a
 * group of three with Alice as host, and each test moves users in and out by requests, then reads
 * the outcome from the meeting's detail and from the events the others received. A seat belongs to
 * a user but hangs on the session that holds it, which the later tests check with tokens for
 * further devices.
 */
#include "support/server/ServerTest.h"
#include "tools/devserver/model/Meetings.h"

namespace jorvex {
namespace {

class MeetingServer : public ServerTest {
protected:
    MeetingServer()
    {
        group = alice.createGroup("Hike", {"bob", "carol"});
        // The meeting is started in the back end directly, not by a request. The actors are ready
        // by now, because members are initialized before the constructor's body runs.
        meetingId = devserver::startMeeting(server.backend(), group, alice.id(), {.title = "Route"}).id;
    }

    QJsonObject body(const QJsonObject& more = {}) const
    {
        return devserver::merged({{"meeting_id", meetingId}}, more);
    }
    QJsonObject detail(const Actor& actor) const
    {
        return actor.get("/meeting/detail?meeting_id=" + meetingId).data().toObject();
    }
    // Reads the list as Alice sees it, whoever is asked about. The result is empty for a user who
    // has no entry, such as one whose request is still waiting or was refused.
    QString statusOf(const Actor& actor) const
    {
        for (const QJsonValue value : detail(alice)["participants"].toArray()) {
            if (value["user_id"].toString() == actor.id())
                return value["status"].toString();
        }
        return {};
    }
    // Gives the server's own record, so a test can change a setting without a request. The meeting
    // must exist, since the result of find is dereferenced unchecked.
    devserver::Meeting& meeting() { return *server.backend().state<devserver::Meetings>().find(meetingId); }

    const Actor alice = server.as("alice");
    const Actor bob = server.as("bob");
    const Actor carol = server.as("carol");
    QString group;
    QString meetingId;
};

TEST_F(MeetingServer, AJoinGrantsWhatTheEngineNeedsAndOnlyMembersGetIn)
{
    // Carol is left out of this group, so its meeting is closed to her, while an unknown meeting
    // gives 404 instead of 403.
    const auto pair = alice.createGroup("Pair", {"bob"});
    const auto closed = devserver::startMeeting(server.backend(), pair, alice.id(), "Closed").id;
    EXPECT_EQ(carol.get("/meeting/detail?meeting_id=" + closed).status, 403);
    EXPECT_EQ(carol.post("/meeting/join", {{"meeting_id", closed}}).status, 403);
    EXPECT_EQ(carol.post("/meeting/join", {{"meeting_id", "unknown"}}).status, 404);
    // Being in the group is not enough for a token. Bob gets one only between his join and his
    // leave, as the same request shows twice more below.
    EXPECT_EQ(bob.get("/meeting/token?meeting_id=" + meetingId).status, 403);

    const auto grant = bob.post("/meeting/join", body()).data().toObject();
    EXPECT_EQ(grant["rtc_user_id"].toString(), bob.id());
    EXPECT_EQ(grant["channel_name"].toString(), meeting().channelName());
    EXPECT_FALSE(grant["user_sig"].toString().isEmpty());
    EXPECT_EQ(grant["sdk_app_id"].toString(), "jorvex-media");
    EXPECT_FALSE(grant["approval_required"].toBool());
    EXPECT_EQ(statusOf(bob), "joined");
    EXPECT_EQ(server.eventsFor("carol", "meeting_member_joined").value(0)["meeting_id"].toString(),
              meetingId);
    EXPECT_EQ(bob.get("/meeting/token?meeting_id=" + meetingId).code(), 0);

    EXPECT_EQ(bob.post("/meeting/leave", body()).code(), 0);
    EXPECT_EQ(statusOf(bob), "left");
    EXPECT_EQ(bob.get("/meeting/token?meeting_id=" + meetingId).status, 403);
    EXPECT_EQ(server.eventsFor("alice", "meeting_member_left").size(), 1);
}

TEST_F(MeetingServer, WithApprovalTheHostDecidesEachRequestOnce)
{
    meeting().approvalRequired = true;
    alice.post("/meeting/join", body());

    EXPECT_TRUE(bob.post("/meeting/join", body()).data()["approval_required"].toBool());
    // Asking again while the first request waits does not tell the host again: three requests make
    // two events.
    bob.post("/meeting/join", body());
    carol.post("/meeting/join", body());
    const auto requests = server.eventsFor("alice", "meeting_join_request");
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0]["request_user_id"].toString(), bob.id());
    EXPECT_EQ(statusOf(bob), "");

    const auto review = [&](const Actor& actor, const Actor& target, bool approve) {
        return actor.post("/meeting/join-request/review",
                          body({{"target_user_id", target.id()}, {"approve", approve}}));
    };
    EXPECT_EQ(review(bob, carol, true).status, 403);
    EXPECT_EQ(review(alice, bob, true).code(), 0);
    // The first review used the request up, so there is nothing left to decide.
    EXPECT_EQ(review(alice, bob, true).status, 404);
    EXPECT_EQ(review(alice, carol, false).code(), 0);
    // The approval itself gave Bob his seat; he did not post another join.
    EXPECT_EQ(statusOf(bob), "joined");
    EXPECT_EQ(statusOf(carol), "");
    EXPECT_TRUE(server.eventsFor("bob", "meeting_join_request_reviewed").value(0)["approved"].toBool());
    EXPECT_FALSE(server.eventsFor("carol", "meeting_join_request_reviewed").value(0)["approved"].toBool());

    // Whoever the host invites comes straight in.
    alice.post("/meeting/invite", body({{"invitee_user_ids", QJsonArray{carol.id()}}}));
    EXPECT_EQ(server.eventsFor("carol", "meeting_invite").value(0)["inviter_id"].toString(), alice.id());
    // Approval is still required and Carol was refused before, yet the invitation lets her in.
    EXPECT_FALSE(carol.post("/meeting/join", body()).data()["approval_required"].toBool());
}

TEST_F(MeetingServer, OnlyTheHostModeratesAndOnlyThoseInTheRoom)
{
    alice.post("/meeting/join", body());
    bob.post("/meeting/join", body());
    const auto mute = [&](const Actor& actor, const QString& target) {
        return actor.post("/meeting/member/mute", body({{"target_user_id", target}, {"muted_audio", true}}));
    };
    EXPECT_EQ(mute(bob, alice.id()).status, 403);
    // Carol is in the group but not in the room, and is answered like a user who does not exist.
    EXPECT_EQ(mute(alice, carol.id()).status, 404);
    EXPECT_EQ(mute(alice, "nobody").status, 404);
    EXPECT_EQ(mute(alice, bob.id()).code(), 0);
    const auto muted = server.eventsFor("bob", "meeting_member_muted").value(0);
    EXPECT_TRUE(muted["muted_audio"].toBool());
    // The revision is 1 because the three refused attempts did not count.
    EXPECT_EQ(muted["moderation_revision"].toInteger(), 1);

    EXPECT_EQ(bob.post("/meeting/title", body({{"title", "Other"}})).status, 403);
    // One character too many is refused, while spaces around a title are trimmed, as the event
    // shows. Carol hears of the new title without being in the room.
    EXPECT_EQ(alice.post("/meeting/title", body({{"title", QString(65, 'x')}})).status, 400);
    EXPECT_EQ(alice.post("/meeting/title", body({{"title", " Summit "}})).code(), 0);
    EXPECT_EQ(server.eventsFor("carol", "meeting_title_updated").value(0)["title"].toString(), "Summit");

    // The host role goes only to someone in the room; whoever left cannot take it.
    EXPECT_EQ(alice.post("/meeting/host/transfer", body({{"target_user_id", carol.id()}})).status, 404);
    EXPECT_EQ(alice.post("/meeting/host/transfer", body({{"target_user_id", bob.id()}})).code(), 0);
    // Alice lost the right to end the meeting along with the role.
    EXPECT_EQ(alice.post("/meeting/end", body()).status, 403);
    // The former host leaves; the meeting goes on under the new one.
    alice.post("/meeting/leave", body());
    EXPECT_EQ(detail(bob)["status"].toString(), "active");
    EXPECT_EQ(bob.post("/meeting/end", body()).code(), 0);
    EXPECT_EQ(detail(bob)["status"].toString(), "ended");
    EXPECT_EQ(server.eventsFor("carol", "meeting_ended").value(0)["end_reason"].toString(), "host_ended");
    EXPECT_EQ(bob.post("/meeting/join", body()).status, 404);
}

TEST_F(MeetingServer, AHostWhoLeavesEndsItAndASilentSeatLapses)
{
    alice.post("/meeting/join", body());
    bob.post("/meeting/join", body());
    // One second more than the lease, with no heartbeat in between, so both seats have lapsed.
    Clock::advance(devserver::Meetings::leaseSeconds * 1s + 1s);
    // A late heartbeat does not bring the seat back; it takes a new join, as Alice does below.
    EXPECT_EQ(bob.post("/meeting/heartbeat", body()).status, 403);
    EXPECT_EQ(statusOf(bob), "left");
    EXPECT_EQ(statusOf(alice), "left");
    // Unlike a leave, the host's lapse does not end the meeting.
    EXPECT_EQ(detail(alice)["status"].toString(), "active");

    alice.post("/meeting/join", body());
    EXPECT_EQ(alice.post("/meeting/heartbeat", body()).code(), 0);
    EXPECT_EQ(alice.post("/meeting/leave", body()).data()["end_reason"].toString(), "host_left");
    EXPECT_EQ(detail(alice)["status"].toString(), "ended");
}

TEST_F(MeetingServer, ASessionThatEndsTakesItsUserOutOfTheRoomAtOnceAsALeaveWould)
{
    // Bob is in the room from his desktop, whose client cannot leave once another window, his phone or a new
    // sign-in on the desktop has ended the session.
    QString desktopToken;
    // Reads desktopToken at each call, so it acts for whichever session the current round has
    // issued. Inside it, body is the parameter and not the fixture's method.
    const auto bobOnDesktop = [&](const QString& method, const QString& path, const QJsonObject& body = {}) {
        return callWithToken(server, desktopToken, method, path, body);
    };
    // The functions run only when the loop calls them, after the desktop has joined. The last one
    // signs in with the same device id, which ends the session that device had.
    const struct {
        const char* way;
        std::function<void()> end;
    } ways[] = {
        {"signed out", [&] { bobOnDesktop("POST", "/auth/logout"); }},
        {"signed out by his phone", [&] { bob.remove("/user/devices/bob-desktop"); }},
        {"signed in again on the desktop",
         [&] {
             callWithToken(
                 server, {}, "POST", "/auth/login",
                 {{"username", "bob"}, {"password", server.password()}, {"device_id", "bob-desktop"}});
         }},
    };
    alice.post("/meeting/join", body());
    for (const auto& [way, end] : ways) {
        SCOPED_TRACE(way);
        desktopToken = server.issueToken("bob", "bob-desktop");
        ASSERT_EQ(bobOnDesktop("POST", "/meeting/join", body()).code(), 0);
        // Events pile up over the rounds, so each round compares with the number it started from.
        const auto told = server.eventsFor("alice", "meeting_member_left").size();
        end();
        // The leave is refused with 401, so the seat that is found empty next was freed by the
        // session's end and not by this request.
        ASSERT_EQ(bobOnDesktop("POST", "/meeting/leave", body()).status, 401) << "the session goes on";
        EXPECT_EQ(statusOf(bob), "left");
        const auto left = server.eventsFor("alice", "meeting_member_left");
        ASSERT_EQ(left.size(), told + 1);
        EXPECT_EQ(left.back()["user_id"].toString(), bob.id());
        EXPECT_EQ(left.back()["meeting_id"].toString(), meetingId);
    }
    // Bob was never the host, so his going left the meeting open all three times.
    EXPECT_EQ(detail(alice)["status"].toString(), "active");
}

TEST_F(MeetingServer, OnlyTheSessionInTheRoomTakesTheSeatWithItAndAHostsEndsTheMeeting)
{
    alice.post("/meeting/join", body());
    const auto desktop = server.issueToken("bob", "bob-desktop");
    // The seat is taken with the desktop's token; the session behind the bob actor never joins.
    ASSERT_EQ(callWithToken(server, desktop, "POST", "/meeting/join", body()).code(), 0);
    // His phone, which is not in the room, signs out: his desktop stays there.
    ASSERT_EQ(bob.post("/auth/logout").code(), 0);
    EXPECT_EQ(statusOf(bob), "joined");
    EXPECT_EQ(callWithToken(server, desktop, "POST", "/meeting/heartbeat", body()).code(), 0);

    // A seat that the host's approval gave, which no session of hers has taken up yet, goes with the last.
    meeting().approvalRequired = true;
    const auto laptop = server.issueToken("carol", "carol-laptop");
    // Carol's laptop only asks here. The approval then gives her the seat, and since neither of
    // her sessions has joined, signing out of the first leaves it and signing out of the laptop
    // ends it.
    ASSERT_TRUE(
        callWithToken(server, laptop, "POST", "/meeting/join", body()).data()["approval_required"].toBool());
    ASSERT_EQ(
        alice.post("/meeting/join-request/review", body({{"target_user_id", carol.id()}, {"approve", true}}))
            .code(),
        0);
    ASSERT_EQ(carol.post("/auth/logout").code(), 0);
    EXPECT_EQ(statusOf(carol), "joined");
    ASSERT_EQ(callWithToken(server, laptop, "POST", "/auth/logout").code(), 0);
    EXPECT_EQ(statusOf(carol), "left");

    // The host's session takes the meeting with it, as her leave does.
    const auto hosting = server.issueToken("alice", "alice-desktop");
    // Alice joined from another session, but this heartbeat is enough to tie her seat to the
    // desktop, whose sign-out then ends the meeting.
    ASSERT_EQ(callWithToken(server, hosting, "POST", "/meeting/heartbeat", body()).code(), 0);
    ASSERT_EQ(callWithToken(server, hosting, "POST", "/auth/logout").code(), 0);
    EXPECT_EQ(detail(bob)["status"].toString(), "ended");
    EXPECT_EQ(server.eventsFor("bob", "meeting_ended").value(0)["end_reason"].toString(), "host_left");
}

TEST_F(MeetingServer, TheConsoleStartsOneMeetingPerGroupWithItsKeyOnly)
{
    // Hands the request straight to the routes, without a connection or a signed-in user; the key,
    // the chat and the login are all in the path.
    const auto start = [&](const QString& key, const QString& chat, const QString& login) {
        return server.routes().answer(
            server.backend(), {.method = "GET", .path = "/start-meeting/" + key + '/' + chat + '/' + login});
    };
    const auto key = server.backend().state<devserver::Meetings>().consoleKey;
    const auto other = bob.createGroup("Other", {"carol"});
    EXPECT_EQ(start("guess", other, "bob").status, 404);
    // The key is right, but Alice is not in this group, and the answer is the same 404 as for a
    // wrong key.
    EXPECT_EQ(start(key, other, "alice").status, 404);
    EXPECT_EQ(start(key, group, "bob").status, 200);
    // The request succeeded by finding the running meeting and did not replace it.
    EXPECT_EQ(server.backend().state<devserver::Meetings>().activeIn(group)->id, meetingId);
    // The chat may be given by its name as well as by its id.
    EXPECT_EQ(start(key, "Other", "bob").status, 200);
    // One for each group: asking again in a group with a running meeting tells nobody.
    EXPECT_EQ(server.eventsFor("carol", "meeting_started").size(), 2);
    EXPECT_TRUE(carol.get("/meeting/active?chat_id=" + other).data()["has_active"].toBool());
}

} // namespace
} // namespace jorvex
