#include "domain/meeting/MeetingMediaSession.h"

#include "core/i18n/LanguageNotifier.h"
#include "core/services/session/AuthService.h"
#include "support/rtc/AnsweringRooms.h"
#include "support/server/ServerTest.h"
#include "tools/devserver/MediaRooms.h"
#include "tools/devserver/model/Meetings.h"

namespace jorvex {
namespace {

/// Alice's media in Bob's meeting, over the real server and a scripted room.
class MeetingMedia : public ServerTest {
protected:
    MeetingMedia()
    {
        // Rooms made nowhere: the scripted room stands in for the media server that the grant names.
        server.backend().state<devserver::MediaRooms>().configure(QUrl("ws://127.0.0.1:9"), "secret", "key");
        signIn("alice");
        group = bob.createGroup("Hike", {"alice"});
        meetingId = devserver::startMeeting(server.backend(), group, bob.id(), "Route").id;
        bob.post("/meeting/join", {{"meeting_id", meetingId}});
        await(media().follow(meetingId));
    }
    ~MeetingMedia() override { appLifecycleProvider().setState(AppLifecycleState::resumed); }

    MeetingMediaSession& media() { return meetingMediaSessionProvider(); }
    /// The room of the engine that runs; those before it went with their engines.
    AnsweringRoom& room() { return *rooms.back(); }
    bool engineRuns() { return RtcEngine::ownership().owner() != nullptr; }
    MeetingJoinResult grant() { return *await(meetingServiceProvider().joinMeeting(meetingId)).data; }
    /// The server lists Alice as joined, and the session hears it from a detail.
    void listedAsJoined()
    {
        server.as("alice").post("/meeting/join", {{"meeting_id", meetingId}});
        const auto detail = *await(meetingServiceProvider().getMeetingDetail(meetingId)).data;
        meetingSessionProvider().syncFromDetail(detail, {.isJoined = true});
        media().syncByDetail(detail, false);
    }
    /// Alice is in the room and the engine has said so.
    void connected()
    {
        const auto before = rooms.size();
        listedAsJoined();
        ASSERT_EVENTUALLY(rooms.size() > before, true);
        ASSERT_EVENTUALLY(media().isConnected(), true);
    }

    AnsweringRooms rooms;
    const Actor bob = server.as("bob");
    QString group;
    QString meetingId;
};

TEST_F(MeetingMedia, AHostsMuteWhileEnteringHoldsOnTheEngineAndOnlyTheUserLiftsIt)
{
    rooms.answers = false;
    const auto join = media().join(grant());
    ASSERT_EVENTUALLY(rooms.size(), 1u);
    ASSERT_EVENTUALLY(room().calls.contains("enter"), true);
    // The room is being entered: the flags alone would leave the microphone publishing.
    media().applyHostMute(true, false, 2);
    room().listener().enterRoom(10);
    EXPECT_EQ(await(join), MeetingJoinOutcome::connected);
    EXPECT_TRUE(room().calls.contains("muteAudio 1"));
    EXPECT_TRUE(media().isAudioMuted());
    EXPECT_FALSE(media().setAudioMuted(false, false));
    EXPECT_TRUE(media().setAudioMuted(false, true)) << "a host may unmute";
    media().setAudioMuted(true, false);
    // A detail read before the mute, answered after it, lists no revision: it lifts nothing.
    media().applyListedHostMute(false, false, 0);
    EXPECT_TRUE(media().isHostMutedAudio());

    // An older order changes nothing; lifting the mute renews the credentials and leaves the switch off.
    media().applyHostMute(false, false, 1);
    EXPECT_TRUE(media().isHostMutedAudio());
    const auto tokens = server.requestCount("GET /meeting/token");
    media().applyHostMute(false, false, 3);
    EXPECT_FALSE(media().isHostMutedAudio());
    EXPECT_TRUE(media().isAudioMuted());
    EXPECT_EVENTUALLY(server.requestCount("GET /meeting/token"), tokens + 1);
    EXPECT_EVENTUALLY(room().calls.filter("renew").size(), 1);
    EXPECT_TRUE(media().setAudioMuted(false, false));
}

TEST_F(MeetingMedia, AMinimisedMeetingObeysTheHostsMuteAndRemovalWithNoPageOpen)
{
    connected();
    meetingSessionProvider().setMinimized(true);
    ASSERT_TRUE(meetingSessionProvider().state().isVisible());

    // Another meeting's order changes nothing.
    server.backend().push(
        server.userId("alice"), "meeting_member_muted",
        {{"meeting_id", "elsewhere"}, {"target_user_id", server.userId("alice")}, {"muted_audio", true}});
    settle();
    EXPECT_FALSE(media().isHostMutedAudio());
    ASSERT_EQ(bob.post("/meeting/member/mute", {{"meeting_id", meetingId},
                                                {"target_user_id", server.userId("alice")},
                                                {"muted_audio", true}})
                  .code(),
              0);
    EXPECT_EVENTUALLY(media().isHostMutedAudio(), true);
    EXPECT_TRUE(media().isAudioMuted()) << "the controls offer Unmute";
    EXPECT_TRUE(room().calls.contains("muteAudio 1")) << room().calls.join(", ").toStdString();

    // Removed from the group, she is out of its meeting: her media stops and the pill goes.
    QStringList removals;
    QObject::connect(&media(), &MeetingMediaSession::removedByHost,
                     [&](const QString& id) { removals << id; });
    ASSERT_EQ(bob.remove("/chat/" + group + "/members/" + server.userId("alice")).code(), 0);
    EXPECT_EVENTUALLY(engineRuns(), false);
    EXPECT_FALSE(media().isWanted());
    EXPECT_TRUE(meetingSessionProvider().state().meetingId.isEmpty());
    EXPECT_EQ(removals, QStringList{meetingId}) << "told once, for the page and the message bar";
    EXPECT_EQ(
        server.backend().state<devserver::Meetings>().find(meetingId)->seat(server.userId("alice"))->status,
        "kicked");
}

TEST_F(MeetingMedia, AMediaServerRemovalThatTheUsersOwnLeaveBringsIsToldAsNone)
{
    // In this order: the leave holds for its own room only, a refused one leaves the removal a removal, and
    // so does the leave of a page that shows another meeting.
    const struct {
        bool departing;
        bool refused;
        bool told;
        QString meeting;
    } cases[] = {{true, false, false, {}},
                 {false, false, true, {}},
                 {true, true, true, {}},
                 {true, false, true, "other"}};
    QStringList removals;
    QObject::connect(&media(), &MeetingMediaSession::forcedOut, [&](const QString& id) { removals << id; });
    for (const auto& [departing, refused, told, meeting] : cases) {
        SCOPED_TRACE(testing::Message() << departing << " " << refused << " " << meeting.toStdString());
        removals.clear();
        connected();
        std::optional<MeetingMediaSession::Departure> departure;
        if (departing)
            departure.emplace(media().depart(meeting.isEmpty() ? meetingId : meeting));
        if (refused)
            departure.reset();
        room().listener().exitRoom(1);
        EXPECT_EVENTUALLY(engineRuns(), false);
        settle();
        EXPECT_EQ(removals, told ? QStringList{meetingId} : QStringList{});
        // Only a removal empties the session; a leave's answer does that itself.
        EXPECT_EQ(meetingSessionProvider().state().meetingId.isEmpty(), told);
        EXPECT_FALSE(media().isWanted());
    }
}

/// Leaves the meeting as a page does, for as long as the page lives.
class LeavingPage : public QObject {
public:
    Task<> leave(QString meetingId)
    {
        const auto departure = meetingMediaSessionProvider().depart(meetingId);
        co_await meetingServiceProvider().leaveMeeting(meetingId);
    }
};

TEST_F(MeetingMedia, ARemovalAfterALeaveThatWentWithItsPageMidRequestIsToldAsARemoval)
{
    QStringList removals;
    QObject::connect(&media(), &MeetingMediaSession::forcedOut, [&](const QString& id) { removals << id; });
    connected();
    server.faults().swallow("POST /meeting/leave");
    auto page = std::make_unique<LeavingPage>();
    page->leave(meetingId);
    ASSERT_EVENTUALLY(server.requestCount("POST /meeting/leave"), 1);
    // The page goes while its leave waits for an answer that never comes, and that leave goes with it.
    page.reset();

    // Then the host removes her, still listed in the meeting, from its room.
    room().listener().exitRoom(1);
    EXPECT_EVENTUALLY(removals, ElementsAre(meetingId));
    EXPECT_TRUE(meetingSessionProvider().state().meetingId.isEmpty());
    EXPECT_FALSE(engineRuns());
}

TEST_F(MeetingMedia, ALeaveWhileTheCredentialsAreOnTheirWayStartsNoMedia)
{
    server.faults().hold("GET /meeting/token");
    listedAsJoined();
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    await(media().teardown());
    server.faults().release();
    EXPECT_EVENTUALLY(server.requestCount("GET /meeting/token"), 1);
    settle();
    EXPECT_EQ(rooms.size(), 0u);
    EXPECT_FALSE(engineRuns());
    EXPECT_FALSE(media().isWanted());
}

TEST_F(MeetingMedia, AnApprovalHeardWhileTheLastLeaveLetsGoOfTheRoomEntersOnceTheLeaveIsOver)
{
    // A member who leaves and at once is let in again: the host's approval comes while the room of the
    // leave is still being let go of, as on a busy machine. The entry comes after the teardown, unless the
    // user left once more meanwhile.
    for (const bool leavesAgain : {false, true}) {
        SCOPED_TRACE(leavesAgain);
        connected();
        auto& leaving = room();
        leaving.holdsExit = true;
        const auto before = rooms.size();
        const auto teardown = media().teardown();
        ASSERT_EVENTUALLY(leaving.calls.contains("exit"), true);
        listedAsJoined();
        if (leavesAgain)
            media().teardown();
        settle();
        EXPECT_EQ(rooms.size(), before) << "no second engine beside the one that goes";
        leaving.answerExit();
        await(teardown);
        if (leavesAgain) {
            settle();
            EXPECT_EQ(rooms.size(), before);
            EXPECT_FALSE(media().isWanted());
            continue;
        }
        EXPECT_EVENTUALLY(rooms.size(), before + 1);
        EXPECT_EVENTUALLY(media().isConnected(), true);
        await(media().teardown());
    }
}

TEST_F(MeetingMedia, ADetailDuringTheTeardownOfAReconnectLeavesTheEntryToTheReconnect)
{
    connected();
    Clock::freeze();
    auto& lost = room();
    lost.listener().connectionLost();
    Clock::advance(30s);
    lost.holdsExit = true;
    const auto before = rooms.size();
    Clock::advance(1s);
    ASSERT_EVENTUALLY(lost.calls.contains("exit"), true);
    listedAsJoined();
    const auto tokens = server.requestCount("GET /meeting/token");
    lost.answerExit();
    EXPECT_EVENTUALLY(media().isConnected(), true);
    settle();
    EXPECT_EQ(rooms.size(), before + 1);
    EXPECT_EQ(server.requestCount("GET /meeting/token"), tokens + 1) << "one entry, not two";
}

TEST_F(MeetingMedia, ALostLinkReconnectsUnlessTheWindowIsMinimisedOrHidden)
{
    Clock::freeze();
    for (const auto away : {AppLifecycleState::inactive, AppLifecycleState::hidden}) {
        SCOPED_TRACE(int(away));
        connected();
        appLifecycleProvider().setState(away);
        room().listener().connectionLost();
        EXPECT_EQ(media().status(), "Network unstable. Reconnecting audio and video.");
        // The line is in the language of the moment it is read.
        languageProvider().setLanguage(AppLanguage::zhTW);
        EXPECT_EQ(media().status(), "網路波動，音訊與視訊重新連線中");
        languageProvider().setLanguage(AppLanguage::en);
        Clock::advance(30s);
        if (away == AppLifecycleState::inactive) {
            // A window without the focus is still in front of the user.
            EXPECT_EQ(media().status(), "Network unstable. Reconnecting in 1 seconds (attempt 1).");
        } else {
            EXPECT_EVENTUALLY(engineRuns(), false);
            EXPECT_TRUE(media().isReconnectDeferred());
            appLifecycleProvider().setState(AppLifecycleState::resumed);
            EXPECT_EQ(media().status(), "Network unstable. Reconnecting in 1 seconds (attempt 1).");
        }
        const auto before = rooms.size();
        Clock::advance(1s);
        EXPECT_EVENTUALLY(rooms.size(), before + 1) << "a fresh engine joins again";
        EXPECT_EVENTUALLY(media().isConnected(), true);
        EXPECT_EQ(media().status(), "");
        appLifecycleProvider().setState(AppLifecycleState::resumed);
        await(media().teardown());
    }
}

TEST_F(MeetingMedia, ADetailDuringTheGraceOfALostLinkLeavesTheRecoveryToItself)
{
    // Every meeting event reloads the detail. While a lost link has its grace, a detail starts no entry of
    // its own, which with the link down would fail and give the meeting up.
    connected();
    Clock::freeze();
    const auto tokens = server.requestCount("GET /meeting/token");
    room().listener().connectionLost();
    listedAsJoined();
    settle();
    EXPECT_EQ(server.requestCount("GET /meeting/token"), tokens);
    EXPECT_EQ(room().calls.count("enter"), 1) << room().calls.join(", ").toStdString();
    room().listener().connectionRecovery();
    EXPECT_EVENTUALLY(media().isConnected(), true);
    EXPECT_FALSE(media().isGivenUp());
}

TEST_F(MeetingMedia, ARoomEntryThatFailsWhileReconnectingTakesTheNextWait)
{
    connected();
    Clock::freeze();
    room().listener().connectionLost();
    Clock::advance(30s);
    ASSERT_EQ(media().status(), "Network unstable. Reconnecting in 1 seconds (attempt 1).");

    // The media server is not back yet: the first entry fails, as a real one does when nobody answers.
    rooms.answers = false;
    const auto before = rooms.size();
    Clock::advance(1s);
    ASSERT_EVENTUALLY(rooms.size(), before + 1);
    ASSERT_EVENTUALLY(room().calls.contains("enter"), true);
    room().listener().enterRoom(roomErrors::mediaServerUnreachable);
    EXPECT_EVENTUALLY(media().status(), "Network unstable. Reconnecting in 2 seconds (attempt 2).");
    EXPECT_FALSE(media().isGivenUp());
    EXPECT_TRUE(media().isWanted());
    EXPECT_EQ(server.requestCount("POST /meeting/leave"), 0) << "the membership stays";

    // It is back for the next attempt.
    rooms.answers = true;
    Clock::advance(2s);
    EXPECT_EVENTUALLY(rooms.size(), before + 2);
    EXPECT_EVENTUALLY(media().isConnected(), true);
    EXPECT_EQ(media().status(), "");
    EXPECT_EQ(server.requestCount("POST /meeting/leave"), 0);
}

TEST_F(MeetingMedia, ATenthFailedAttemptGivesTheMeetingUpOnTheServer)
{
    Clock::freeze();
    server.faults().failWith("GET /meeting/token", 503, devserver::Faults::always);
    listedAsJoined();
    const Duration waits[] = {1s, 2s, 2s, 4s, 4s, 4s, 8s, 8s, 8s};
    int attempt = 0;
    for (const auto wait : waits) {
        const auto expected = QString("Network unstable. Reconnecting in %1 seconds (attempt %2).")
                                  .arg(std::chrono::duration_cast<std::chrono::seconds>(wait).count())
                                  .arg(++attempt);
        EXPECT_EVENTUALLY(media().status(), expected);
        Clock::advance(wait);
    }
    // It says why it left.
    EXPECT_EVENTUALLY(media().status(), "Audio and video did not reconnect in 9 attempts.\n"
                                        "Audio/video connection failed. You left the meeting; please retry.");
    EXPECT_TRUE(media().isGivenUp());
    EXPECT_EQ(server.requests("POST /meeting/leave").value(0).json()["reason"].toString(), "rtc_join_failed");
    EXPECT_EQ(rooms.size(), 0u);
}

TEST_F(MeetingMedia, AJoinWithoutTheCameraGivesUpBeforeAnyDeviceOpens)
{
    meetingCapturePermissionProvider().request = [](CapturePermission permission) {
        return permission == CapturePermission::camera ? PermissionStatus::denied : PermissionStatus::granted;
    };
    EXPECT_EQ(await(media().join(grant())), MeetingJoinOutcome::failed);
    meetingCapturePermissionProvider().request = requestCapturePermission;
    EXPECT_EQ(rooms.size(), 0u) << "no engine was made";
    EXPECT_TRUE(media().isGivenUp());
    EXPECT_TRUE(
        media().status().startsWith("Microphone/camera permission is required to join audio and video.\n"));
    EXPECT_EQ(server.requests("POST /meeting/leave").value(0).json()["reason"].toString(), "rtc_join_failed");
}

TEST_F(MeetingMedia, ALeaveWhileEnteringTheRoomIsNoFailure)
{
    rooms.answers = false;
    auto join = media().join(grant());
    ASSERT_EVENTUALLY(rooms.size(), 1u);
    ASSERT_EVENTUALLY(room().calls.contains("enter"), true);
    // The room has not answered yet; the user leaves meanwhile.
    await(media().teardown());
    EXPECT_EQ(await(join), MeetingJoinOutcome::deferred);
    EXPECT_FALSE(media().isGivenUp());
    EXPECT_EQ(media().status(), "");
    EXPECT_EQ(server.requestCount("POST /meeting/leave"), 0);
    EXPECT_FALSE(engineRuns());
}

} // namespace
} // namespace jorvex
