#include "core/async/UnderWay.h"
#include "core/platform/AppLifecycle.h"
#include "core/services/rtc/RtcEngine.h"
#include "core/services/session/DeviceService.h"
#include "core/services/socket/WebSocketService.h"
#include "domain/meeting/MeetingMediaSession.h"
#include "features/meeting/MeetingMediaPanelState.h"
#include "host/platform/TerminationRequests.h"
#include "support/Rounds.h"
#include "support/rtc/PaintedCamera.h"
#include "support/rtc/ScriptedRoomJourney.h"
#include "tools/devserver/MediaRooms.h"
#include "tools/devserver/model/Calls.h"
#include "tools/devserver/model/Contacts.h"
#include "tools/devserver/model/Meetings.h"

#include <QTest>
#include <csignal>
#include <unistd.h>

namespace jorvex {
namespace {

/// A way that the reads of the meeting go wrong for a while, and how the server comes back.
struct ReadTrouble {
    const char* name;
    std::function<void(devserver::Faults&)> begin;
    std::function<void(devserver::Faults&)> end;
};

/// The reads are slow, or a gateway answers them with 502, on a frozen clock; once the server is back, the
/// page's next read, at once or after its first pause, answers.
const ReadTrouble readTroubles[] = {
    {"slow", [](auto& faults) { faults.hold("GET /meeting/detail", devserver::Faults::always); },
     [](auto& faults) {
         faults.clear();
         faults.release();
     }},
    {"502", [](auto& faults) { faults.failWith("GET /meeting/detail", 502, devserver::Faults::always); },
     [](auto& faults) {
         faults.clear();
         Clock::advance(1s);
     }},
};

/// The meeting page in the real window; the media is a scripted room, the signalling and the rooms the real
/// servers'.
class MeetingJourney : public ScriptedRoomJourney {
protected:
    MeetingJourney() { group = server.as("alice").createGroup("Hikers", {"bob", "carol"}); }

    devserver::Meeting& meeting() { return server.backend().state<devserver::Meetings>().all.back(); }
    QString statusOf(const QString& username)
    {
        const auto* seat = meeting().seat(server.userId(username));
        return seat ? seat->status : QString();
    }
    /// What the engine asked of the room while it runs; its log keeps that once the engine has gone.
    const QStringList& roomCalls() { return engineRuns() ? rooms_.back()->calls : *rooms_.logs.back(); }
    bool engineRuns() { return RtcEngine::ownership().owner() != nullptr; }
    /// Joins while the reads of the meeting are in that trouble: her media is in the room, and the reads that
    /// her arrival's event and the join start are on their way or answered 502.
    void joinWhileReadsAre(const ReadTrouble& trouble)
    {
        const auto reads = server.requestCount("GET /meeting/detail");
        trouble.begin(server.faults());
        click("meetingJoin");
        ASSERT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
        ASSERT_EVENTUALLY(server.requestCount("GET /meeting/detail"), reads + 2);
        untilTheAnswersAreIn();
    }
    /// Her page has had every answer but those that the server holds back, and has done what they ask: a move
    /// of the clock then meets the pauses that the failures began. On a busy machine a 502 can reach the page
    /// after the server has counted the request.
    void untilTheAnswersAreIn()
    {
        ASSERT_EVENTUALLY(UnderWay::now() <= server.faults().waitingCount(), true);
        settle();
    }

    void openMeeting()
    {
        openChat("Hikers");
        click("meetingBanner > Join");
        item("meetingPage");
    }

    /// Alice hosts "Summit", which lets members in only when she approves, and is in it; with the group's
    /// chat open, she is asked whether Bob may join.
    void askAliceToLetBobIn()
    {
        devserver::startMeeting(server.backend(), group, server.userId("alice"),
                                {.title = "Summit", .approvalRequired = true});
        alice.post("/meeting/join", {{"meeting_id", meeting().id}});
        signIn("alice");
        openChat("Hikers");
        item("meetingBanner");
        bob.post("/meeting/join", {{"meeting_id", meeting().id}});
        item("Bob wants to join the meeting. Approve?");
    }

    /// Bob hosts "Route planning" and is in its room.
    void startBobsMeeting()
    {
        devserver::startMeeting(server.backend(), group, bob.id(), "Route planning");
        bob.post("/meeting/join", {{"meeting_id", meeting().id}});
    }

    /// Alice signs in and opens Bob's meeting, which she is not in.
    void openBobsMeetingAsAlice()
    {
        startBobsMeeting();
        signIn("alice");
        openMeeting();
        item("meetingJoin");
    }

    /// Alice joins Bob's meeting on a frozen clock while every read of the meeting fails, as behind a gateway
    /// that has lost the server for a while: her media enters the room all the same.
    void joinWhileEveryReadOfTheMeetingFails()
    {
        openBobsMeetingAsAlice();
        Clock::freeze();
        server.faults().failWith("GET /meeting/detail", 502, devserver::Faults::always);
        click("meetingJoin");
        ASSERT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
    }

    /// Alice signs in, opens Bob's meeting and joins its media, and her page has read that she is in it. The
    /// room may be entered well before that read answers, which a step that holds the reads would keep out.
    void joinBobsMeetingAsAlice()
    {
        openBobsMeetingAsAlice();
        click("meetingJoin");
        EXPECT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
        item("meetingLeave");
    }

    /// The user signed in, Alice unless named, opens the meeting and joins it, the server lists them, and
    /// so does the page.
    void joinTheMeeting(const QString& username = "alice")
    {
        openMeeting();
        click("meetingJoin");
        ASSERT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
        ASSERT_EQ(statusOf(username), "joined");
        item("meetingLeave");
    }

    /// The answers that the client has read, each logged as it came.
    qsizetype answersRead()
    {
        const auto lines = loggedLines();
        return lines.filter("[API] Response:").size() + lines.filter("[API] Error:").size();
    }

    /// A good token of the session in which this window signed the user in, which only the window holds.
    QString windowsToken(const QString& username)
    {
        for (auto* session : server.backend().accounts().sessionsOf(server.userId(username))) {
            if (session->device.id == deviceServiceProvider().getDeviceId())
                return session->issueToken();
        }
        throw std::runtime_error("the window holds no session");
    }

    /// The server has her leave, and told Bob once more than he had been told.
    void expectHerLeaveTold(std::size_t toldBefore)
    {
        EXPECT_EQ(statusOf("alice"), "left");
        EXPECT_EQ(server.eventsFor("bob", "meeting_member_left").size(), toldBefore + 1);
    }

    const Actor alice = server.as("alice");
    const Actor bob = server.as("bob");
    QString group;
};

TEST_F(MeetingJourney, AMemberJoinsFromTheBannerIsMutedByTheHostAndLeaves)
{
    devserver::startMeeting(server.backend(), group, bob.id(), "Route planning");
    bob.post("/meeting/join", {{"meeting_id", meeting().id}});
    signIn("alice");
    openMeeting();
    EXPECT_EQ(textOf("meetingStatusPill"), "In Progress");
    EXPECT_EQ(textOf("meetingChipMembers"), "Members：1/16");
    EXPECT_EQ(textOf("meetingChipRtc"), "RTC：Disconnected");
    screenshots("meeting-before-joining");

    click("meetingJoin");
    EXPECT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
    EXPECT_EQ(statusOf("alice"), "joined");
    EXPECT_EQ(rooms_.back()->entered.userId, server.userId("alice"));
    EXPECT_EQ(rooms_.back()->entered.roomId, meeting().channelName());
    EXPECT_EVENTUALLY(textOf("meetingMediaHint"), "");
    item("meetingTileOwn");
    // One page of two or three columns, three rows: the rest of it is empty slots.
    const auto empty = findAll("meetingTileEmpty").size();
    EXPECT_TRUE(empty == 5 || empty == 8) << empty;
    // Bob publishes in the room: his tile follows the engine, under the name the detail gives him.
    rooms_.back()->others = {
        {.feed = 7, .rtcUserId = bob.id(), .publishing = true, .audio = true, .video = true}};
    rooms_.back()->listener().participantsChanged();
    item("meetingTile-" + bob.id());
    EXPECT_EVENTUALLY(findAll("meetingTileEmpty").size(), empty - 1);
    screenshots("meeting-joined");

    // Enough others for a second page: only the page in view has tiles, and when the others go while it is
    // shown, the grid moves back to the page that is left.
    auto& room = *rooms_.back();
    for (qint64 feed = 10; feed < 20; ++feed)
        room.others.push_back({.feed = feed, .rtcUserId = QString("guest-%1").arg(feed), .publishing = true});
    room.listener().participantsChanged();
    wheel("meetingMediaHeader", -10);
    ASSERT_EVENTUALLY(shows("meetingVideoDots"), true);
    item("meetingVideoPages").setProperty("currentIndex", 1);
    EXPECT_EVENTUALLY(shows("meetingTileOwn") || shows("meetingTile-guest-10"), false);
    item("meetingTile-guest-19");
    room.others.resize(1);
    room.listener().participantsChanged();
    item("meetingTileOwn");
    EXPECT_FALSE(shows("meetingVideoDots"));
    EXPECT_EQ(item("meetingVideoPages").property("currentIndex").toInt(), 0);

    // A host's mute holds on the engine, and the user cannot lift it alone.
    bob.post(
        "/meeting/member/mute",
        {{"meeting_id", meeting().id}, {"target_user_id", server.userId("alice")}, {"muted_audio", true}});
    EXPECT_EVENTUALLY(roomCalls().contains("muteAudio 1"), true);
    // The media server holds her to it as well, whatever her client sends.
    auto& mediaRooms = server.backend().state<devserver::MediaRooms>();
    EXPECT_EQ(mediaRooms.moderation(meeting().room(), server.userId("alice")), QStringList{"audio"});
    EXPECT_EVENTUALLY(textOf("meetingRestriction"), "The host muted your audio");
    item("meetingMicrophone > Unmute");
    click("meetingSwitchCamera > Switch Camera");
    EXPECT_EVENTUALLY(roomCalls().contains("switchCamera"), true);
    click("meetingMicrophone");
    item("The host muted you. You cannot unmute yourself right now.");
    screenshots("meeting-muted-by-host");
    bob.post(
        "/meeting/member/mute",
        {{"meeting_id", meeting().id}, {"target_user_id", server.userId("alice")}, {"muted_audio", false}});
    EXPECT_EVENTUALLY(meeting().seat(server.userId("alice"))->mutedAudio, false);
    EXPECT_TRUE(mediaRooms.moderation(meeting().room(), server.userId("alice")).isEmpty());
    item("meetingMicrophone > Unmute");

    click("meetingLeave");
    item("Leave meeting?");
    click("Leave meeting");
    EXPECT_EVENTUALLY(statusOf("alice"), "left");
    item("meetingJoin");
    ASSERT_EVENTUALLY(engineRuns(), false);
    EXPECT_EQ(roomCalls().filter("exit").size(), 1);
}

TEST_F(MeetingJourney, TheOwnControlsStayInViewAtEverySizeWhileTheHostsNoticeShows)
{
    joinBobsMeetingAsAlice();
    bob.post("/meeting/member/mute", {{"meeting_id", meeting().id},
                                      {"target_user_id", server.userId("alice")},
                                      {"muted_audio", true},
                                      {"muted_video", true}});
    EXPECT_EVENTUALLY(textOf("meetingRestriction"), "The host restricted your audio and video");
    // 720 x 450 is what a 1440 x 900 screen at 200 % leaves to the window, which may then be smaller than
    // it is elsewhere.
    window().setMinimumSize({720, 450});
    for (const QSize size : {QSize(800, 600), QSize(1440, 900), QSize(720, 450), QSize(1100, 720)}) {
        resize(size);
        for (const auto* control : {"meetingMicrophone", "meetingCamera", "meetingSwitchCamera"}) {
            item(control);
            EXPECT_TRUE(QRectF(QPointF(), window().size()).contains(rectOf(control)))
                << control << " at " << size.width() << "x" << size.height();
        }
    }
    screenshots("meeting-controls-in-view");
}

TEST_F(MeetingJourney, ATileShowsItsMemberUntilThePictureComesAndAgainOnceItStopsOrTheCameraIsOff)
{
    joinBobsMeetingAsAlice();
    auto& room = *rooms_.back();
    const auto bobsTile = "meetingTile-" + bob.id();
    // Bob is in the room with his microphone only.
    room.others = {{.feed = 7, .rtcUserId = bob.id(), .publishing = true, .audio = true}};
    room.listener().participantsChanged();
    item(bobsTile + " > meetingTileAvatar");
    EXPECT_EQ(textOf(bobsTile + " > meetingTileName"), server.user("bob").nickname);
    const auto tile = rectOf(bobsTile);
    EXPECT_TRUE(tile.contains(rectOf(bobsTile + " > meetingTileAvatar")));
    EXPECT_TRUE(standsOut(window(), rectOf(bobsTile + " > meetingTileAvatar"))) << "his avatar is drawn";
    // Alice's own camera is on, but no picture has come from it yet.
    item("meetingTileOwn > meetingTileAvatar");
    EXPECT_TRUE(standsOut(window(), rectOf("meetingTileOwn > meetingTileAvatar")));
    EXPECT_EQ(textOf("meetingTileOwn > meetingTileName"), "You");
    screenshots("meeting-no-picture");

    // He turns his camera on, and until its first picture comes he still shows.
    room.others.front().video = true;
    room.listener().participantsChanged();
    std::optional<int> bobsView;
    ASSERT_TRUE(waitUntil([&] {
        return (bobsView = lastBoundView(room.calls, "remote " + bob.id())).has_value();
    })) << room.calls.join(" | ").toStdString();
    EXPECT_TRUE(shows(bobsTile + " > meetingTileAvatar"));
    PaintedCamera bobsCamera, ownCamera;
    bobsCamera.start(*bobsView, Qt::red);
    waitUntilGone(bobsTile + " > meetingTileAvatar");
    EXPECT_EVENTUALLY(pointsOfColour(window(), tile, Qt::red), 5) << "his picture replaces his avatar";
    EXPECT_EQ(textOf(bobsTile + " > meetingTileName"), server.user("bob").nickname);
    const auto ownView = lastBoundView(room.calls, "preview");
    ASSERT_TRUE(ownView) << room.calls.join(" | ").toStdString();
    ownCamera.start(*ownView, Qt::green);
    waitUntilGone("meetingTileOwn > meetingTileAvatar");
    EXPECT_EVENTUALLY(pointsOfColour(window(), rectOf("meetingTileOwn"), Qt::green), 5);

    // He turns his camera off: his avatar comes back at once, though a last picture may still arrive.
    room.others.front().video = false;
    room.listener().participantsChanged();
    item(bobsTile + " > meetingTileAvatar");
    EXPECT_EQ(pointsOfColour(window(), tile, Qt::red), 0) << "his last picture is gone";
    // Alice's own pictures stop coming.
    ownCamera.stop();
    item("meetingTileOwn > meetingTileAvatar");
    EXPECT_EQ(pointsOfColour(window(), rectOf("meetingTileOwn"), Qt::green), 0);
    screenshots("meeting-camera-off");
}

TEST_F(MeetingJourney, DevicesThatCannotBeOpenedAreToldWhileTheLinkStaysUp)
{
    joinBobsMeetingAsAlice();
    EXPECT_FALSE(shows("meetingDeviceProblem"));
    rooms_.back()->listener().error(roomErrors::speakerFailed, "The speaker cannot be used: no sound server");
    EXPECT_EVENTUALLY(textOf("meetingDeviceProblem"), "The speaker cannot be used.");
    rooms_.back()->listener().error(roomErrors::microphoneFailed, "The microphone cannot be used: busy");
    EXPECT_EVENTUALLY(textOf("meetingDeviceProblem"),
                      "The speaker cannot be used.\nThe microphone cannot be used.");
    EXPECT_EQ(textOf("meetingMediaConnection"), "Connected") << "the link itself is up";
    setLanguage(AppLanguage::zhCN);
    EXPECT_EVENTUALLY(textOf("meetingDeviceProblem"), "扬声器无法使用\n麦克风无法使用");
    screenshots("meeting-devices-failed");
}

TEST_F(MeetingJourney, AMicrophoneOrCameraThatCannotBeUsedSaysSoOnItsControlsWhichDoNothing)
{
    joinBobsMeetingAsAlice();
    auto& panel = *qobject_cast<QObject*>(item("meetingPage").findChild<MeetingMediaPanelState*>());
    const struct {
        int code;
        QString told;
        QStringList controls;
        /// What the panel's own toggles, which the keyboard and a screen reader reach as well, would ask.
        QStringList toggles;
        QString asked;
    } devices[] = {
        {roomErrors::microphoneFailed,
         "The microphone cannot be used.",
         {"meetingMicrophone"},
         {"toggleMicrophone"},
         "muteAudio"},
        {roomErrors::cameraFailed,
         "The camera cannot be used.",
         {"meetingCamera", "meetingSwitchCamera"},
         {"toggleCamera", "switchCamera"},
         "muteVideo|switchCamera"},
    };
    for (const auto& [code, told, controls, toggles, asked] : devices) {
        SCOPED_TRACE(told.toStdString());
        rooms_.back()->listener().error(code, "cannot be opened");
        EXPECT_EVENTUALLY(textOf("meetingDeviceProblem").contains(told), true);
        const auto before = roomCalls().size();
        for (const auto& control : controls) {
            EXPECT_FALSE(item(control).isEnabled()) << control.toStdString();
            EXPECT_EQ(item(control).property("tip").toString(), told) << control.toStdString();
            QTest::mouseClick(&window(), Qt::LeftButton, {}, rectOf(control).center().toPoint());
        }
        for (const auto& toggle : toggles)
            QMetaObject::invokeMethod(&panel, toggle.toUtf8());
        EXPECT_THAT(roomCalls().mid(before).filter(QRegularExpression("^(" + asked + ")")), IsEmpty());
        EXPECT_FALSE(shows("meetingMicrophone > Unmute") || shows("meetingCamera > Turn On Video"));
        screenshots("meeting-device-unusable-" + QString::number(-code));
    }

    // The page opened again from the pill still knows.
    click("meetingMinimize");
    click("meetingPillOpen");
    EXPECT_EVENTUALLY(textOf("meetingDeviceProblem"),
                      "The microphone cannot be used.\nThe camera cannot be used.");
    for (const auto* control : {"meetingMicrophone", "meetingCamera", "meetingSwitchCamera"})
        EXPECT_FALSE(item(control).isEnabled()) << control;
}

TEST_F(MeetingJourney, TheHostLetsAMemberInRunsTheRoomAndEndsItForEveryone)
{
    devserver::startMeeting(server.backend(), group, server.userId("alice"),
                            {.title = "Summit", .approvalRequired = true});
    signIn("alice");
    openMeeting();
    item("meetingEnd");
    click("meetingJoin");
    EXPECT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");

    EXPECT_TRUE(
        bob.post("/meeting/join", {{"meeting_id", meeting().id}}).data()["approval_required"].toBool());
    item("Bob wants to join the meeting. Approve?");
    screenshots("meeting-join-request");
    click("Approve");
    EXPECT_EVENTUALLY(statusOf("bob"), "joined");
    EXPECT_EVENTUALLY(findAll("meetingMemberMenu").size(), 1);

    click("meetingMemberMenu");
    item("Transfer Host");
    screenshots("meeting-member-menu");
    click("Mute Audio");
    EXPECT_EVENTUALLY(meeting().seat(bob.id())->mutedAudio, true);
    item("Joined / Audio Muted");

    click("meetingRename");
    item("Edit Meeting Title > Meeting Title");
    fill("Edit Meeting Title > Summit", "Summit review");
    screenshots("meeting-rename");
    click("Save");
    EXPECT_EVENTUALLY(meeting().title, "Summit review");

    click("meetingInvite");
    item("Invite Group Members");
    EXPECT_EQ(textOf("meetingInviteAvailable"), "1 available");
    screenshots("meeting-invite");
    click("people > Carol");
    click("Invite (1)");
    EXPECT_EVENTUALLY(statusOf("carol"), "invited");
    EXPECT_EQ(server.eventsFor("carol", "meeting_invite").size(), 1);
    click("meetingInvite");
    item("No members are available to invite. All group members are already in the meeting.");
    screenshots("meeting-host");

    click("meetingEnd");
    click("End");
    EXPECT_EVENTUALLY(textOf("meetingStatusPill"), "Ended");
    EXPECT_FALSE(meeting().active);
    EXPECT_EQ(server.eventsFor("bob", "meeting_ended").size(), 1);
    EXPECT_EVENTUALLY(engineRuns(), false);
    EXPECT_FALSE(shows("meetingJoin"));
    EXPECT_FALSE(shows("meetingMemberMenu"));
    screenshots("meeting-ended");
}

TEST_F(MeetingJourney, AHostWithTheGroupsChatOpenIsAskedAboutAJoinRequest)
{
    askAliceToLetBobIn();
    click("Approve");
    EXPECT_EVENTUALLY(statusOf("bob"), "joined");
}

TEST_F(MeetingJourney, AMemberMutedWhileHerLinkIsDownComesBackMutedAndStaysSoUntilSheUnmutes)
{
    joinBobsMeetingAsAlice();
    const auto before = rooms_.size();
    const auto alice = server.userId("alice");

    const auto mark = roomCalls().size();
    // What the engine asked of the room since the link was lost.
    const auto sinceLoss = [&] { return rooms_.size() > before ? roomCalls() : roomCalls().mid(mark); };
    rooms_.back()->listener().connectionLost();
    EXPECT_EVENTUALLY(textOf("meetingMediaStatus"), "Network unstable. Reconnecting audio and video.");
    EXPECT_EQ(textOf("meetingMediaConnection"), "Disconnected");
    bob.post("/meeting/member/mute",
             {{"meeting_id", meeting().id}, {"target_user_id", alice}, {"muted_audio", true}});
    EXPECT_EVENTUALLY(textOf("meetingRestriction"), "The host muted your audio");
    screenshots("meeting-reconnecting");

    // She comes back by herself, into a room session that never publishes her microphone.
    const auto entries = [&] { return rooms_.size() - before + roomCalls().count("enter"); };
    ASSERT_TRUE(whileTimeFlies([&] { return entries() > 1 && textOf("meetingChipRtc") == "RTC：Connected"; },
                               500ms, 40s));
    EXPECT_TRUE(sinceLoss().contains("muteAudio 1")) << sinceLoss().join(",").toStdString();
    EXPECT_FALSE(sinceLoss().contains("muteAudio 0")) << sinceLoss().join(",").toStdString();
    EXPECT_EQ(server.backend().state<devserver::MediaRooms>().moderation(meeting().room(), alice),
              QStringList{"audio"});
    wheel("meetingMediaHeader", -10);
    click("meetingMicrophone");
    item("The host muted you. You cannot unmute yourself right now.");
    EXPECT_FALSE(sinceLoss().contains("muteAudio 0"));

    // Lifting the mute leaves her switch as it is.
    bob.post("/meeting/member/mute",
             {{"meeting_id", meeting().id}, {"target_user_id", alice}, {"muted_audio", false}});
    waitUntilGone("meetingRestriction");
    item("meetingMicrophone > Unmute");
    EXPECT_FALSE(sinceLoss().contains("muteAudio 0"));
    click("meetingMicrophone");
    EXPECT_EVENTUALLY(sinceLoss().contains("muteAudio 0"), true);
    item("meetingMicrophone > Mute");
}

TEST_F(MeetingJourney, TheHostHandsTheRoleOnAndLeavesWhileTheMeetingGoesOn)
{
    devserver::startMeeting(server.backend(), group, server.userId("alice"), "Summit");
    bob.post("/meeting/join", {{"meeting_id", meeting().id}});
    signIn("alice");
    openMeeting();
    click("meetingJoin");
    EXPECT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
    click("meetingMemberMenu");
    click("Transfer Host");
    item("Transfer host privileges to Bob?");
    screenshots("meeting-transfer");
    click("Confirm");
    EXPECT_EVENTUALLY(meeting().hostId, bob.id());
    waitUntilGone("meetingEnd");
    EXPECT_FALSE(shows("meetingMemberMenu"));

    click("meetingLeave");
    item("Leaving will disconnect meeting audio and video.");
    click("Leave meeting");
    EXPECT_EVENTUALLY(statusOf("alice"), "left");
    EXPECT_TRUE(meeting().active);
}

TEST_F(MeetingJourney, AHostWhoHandedTheRoleOnIsOfferedNoHostToolsWhileTheReadAfterItIsSlowOrFails)
{
    devserver::startMeeting(server.backend(), group, server.userId("alice"), "Summit");
    bob.post("/meeting/join", {{"meeting_id", meeting().id}});
    signIn("alice");
    joinTheMeeting();
    Clock::freeze();
    for (const auto& trouble : readTroubles) {
        SCOPED_TRACE(trouble.name);
        const auto reads = server.requestCount("GET /meeting/detail");
        trouble.begin(server.faults());
        click("meetingMemberMenu");
        click("Transfer Host");
        click("Confirm");
        ASSERT_EVENTUALLY(meeting().hostId, bob.id());
        // The read that the transfer's answer starts, and the one that the host's event does.
        ASSERT_EVENTUALLY(server.requestCount("GET /meeting/detail"), reads + 2);
        untilTheAnswersAreIn();
        for (const auto* tool : {"meetingEnd", "meetingInvite", "meetingRename", "meetingMemberMenu"})
            EXPECT_FALSE(shows(tool)) << tool << " is offered to her after the server took the role";
        // Her own row says Member and Bob's Host, as the server has it.
        EXPECT_EQ(findAll("meetingParticipant > Host").size(), 1);
        EXPECT_EQ(findAll("meetingParticipant > Member").size(), 1);
        screenshots(QString("meeting-handed-on-") + trouble.name);

        const auto answered = answersRead();
        trouble.end(server.faults());
        // The reads that were held, or the one made again, answer.
        EXPECT_EVENTUALLY(answersRead() > answered, true);
        settle();
        EXPECT_FALSE(shows("meetingEnd"));
        EXPECT_EQ(findAll("meetingParticipant > Member").size(), 1);

        // Bob hands it back, and her page follows.
        ASSERT_EQ(bob.post("/meeting/host/transfer",
                           {{"meeting_id", meeting().id}, {"target_user_id", server.userId("alice")}})
                      .code(),
                  0);
        item("meetingEnd");
        EXPECT_EVENTUALLY(findAll("meetingMemberMenu").size(), 1);
    }
}

TEST_F(MeetingJourney, AMemberHandedTheHostRoleWhileTheReadsFailReadsAgainAndIsOfferedItsTools)
{
    devserver::startMeeting(server.backend(), group, server.userId("alice"), "Summit");
    alice.post("/meeting/join", {{"meeting_id", meeting().id}});
    signIn("bob");
    joinTheMeeting("bob");
    EXPECT_FALSE(shows("meetingEnd"));
    Clock::freeze();
    server.faults().failWith("GET /meeting/detail", 502, devserver::Faults::always);
    const auto failed = loggedLines().filter("[API] Error: 502").size();
    ASSERT_EQ(
        alice.post("/meeting/host/transfer", {{"meeting_id", meeting().id}, {"target_user_id", bob.id()}})
            .code(),
        0);
    // The read that the host's event starts has failed.
    ASSERT_EVENTUALLY(loggedLines().filter("[API] Error: 502").size(), failed + 1);
    settle();
    server.faults().clear();
    Clock::advance(1s);
    item("meetingEnd");
    EXPECT_EVENTUALLY(findAll("meetingMemberMenu").size(), 1);
    EXPECT_EQ(findAll("meetingParticipant > Host").size(), 1);
}

TEST_F(MeetingJourney, HerPanelDoesNotSaySheHasNotJoinedWhileTheReadAfterHerJoinIsSlowOrFails)
{
    const QString notJoined =
        "You have not joined the meeting yet. Audio and video will connect automatically "
        "after joining.";
    openBobsMeetingAsAlice();
    Clock::freeze();
    for (const auto& trouble : readTroubles) {
        SCOPED_TRACE(trouble.name);
        EXPECT_EQ(textOf("meetingMediaHint"), notJoined);
        joinWhileReadsAre(trouble);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(textOf("meetingMediaConnection"), "Connected");
        EXPECT_EQ(textOf("meetingMediaHint"), QString())
            << "the panel tells her in the room that she has not joined";
        screenshots(QString("meeting-joined-unread-") + trouble.name);

        trouble.end(server.faults());
        item("meetingLeave");
        EXPECT_EQ(textOf("meetingMediaHint"), QString());
        click("meetingLeave");
        click("Leave meeting");
        item("meetingJoin");
        ASSERT_EVENTUALLY(engineRuns(), false);
    }
    EXPECT_EQ(textOf("meetingMediaHint"), notJoined);
}

TEST_F(MeetingJourney, HerOwnControlsAndTilesShowWhileTheReadAfterHerJoinIsSlowOrFails)
{
    openBobsMeetingAsAlice();
    Clock::freeze();
    for (const auto& trouble : readTroubles) {
        SCOPED_TRACE(trouble.name);
        EXPECT_FALSE(shows("meetingMicrophone"));
        EXPECT_FALSE(shows("meetingTileOwn"));
        joinWhileReadsAre(trouble);
        if (HasFatalFailure())
            return;
        // Her microphone sends in the room: she can mute it, and sees her own tile, before the page has
        // read that she is in it. Join stays busy until then.
        item("meetingTileOwn");
        for (const auto* control : {"meetingMicrophone", "meetingCamera", "meetingSwitchCamera"})
            EXPECT_TRUE(item(control).isEnabled()) << control;
        EXPECT_TRUE(item("meetingJoin").property("busy").toBool());
        EXPECT_FALSE(shows("meetingLeave"));
        click("meetingMicrophone > Mute");
        EXPECT_EVENTUALLY(roomCalls().contains("muteAudio 1"), true);
        item("meetingMicrophone > Unmute");
        screenshots(QString("meeting-controls-unread-") + trouble.name);
        click("meetingMicrophone > Unmute");
        EXPECT_EVENTUALLY(roomCalls().contains("muteAudio 0"), true);

        trouble.end(server.faults());
        click("meetingLeave");
        click("Leave meeting");
        item("meetingJoin");
        ASSERT_EVENTUALLY(engineRuns(), false);
        EXPECT_FALSE(shows("meetingMicrophone"));
        EXPECT_FALSE(shows("meetingTileOwn"));
    }
}

TEST_F(MeetingJourney, AMemberMenuOnARowAtTheWindowsBottomOpensWhollyInsideTheWindow)
{
    devserver::startMeeting(server.backend(), group, server.userId("alice"), "Summit");
    bob.post("/meeting/join", {{"meeting_id", meeting().id}});
    signIn("alice");
    // As tall as the screen: the participants' rows end at the window's bottom, with no room below them.
    resize(800, 1000);
    joinTheMeeting();
    wheel("meetingBody", -20);
    const QRectF inside(QPointF(), window().size());
    const auto button = rectOf("meetingMemberMenu");
    ASSERT_GT(button.bottom(), inside.bottom() - 160) << "the row leaves room below it";
    click("meetingMemberMenu");
    item("Mute Audio");
    screenshots("meeting-member-menu-at-the-bottom");
    const auto menu = rectOf("quickActions");
    EXPECT_TRUE(inside.contains(menu)) << "the menu runs off the window";
    for (const auto* entry : {"Mute Audio", "Turn Off Video", "Transfer Host"}) {
        ASSERT_TRUE(shows(entry)) << entry << " is cut off";
        EXPECT_TRUE(menu.contains(rectOf(entry))) << entry << " is cut off";
    }
    EXPECT_FALSE(menu.intersects(button)) << "the menu hides the button that opened it";
    click("Mute Audio");
    EXPECT_EVENTUALLY(meeting().seat(bob.id())->mutedAudio, true);
}

TEST_F(MeetingJourney, AMinimisedMeetingKeepsItsMediaWhileAChatIsOpenAndComesBackThroughThePill)
{
    joinBobsMeetingAsAlice();
    auto* engine = RtcEngine::ownership().owner();

    click("meetingMinimize");
    waitUntilGone("meetingPage");
    EXPECT_EQ(textOf("meetingPillTitle"), "Route planning");
    openChat("Hikers");
    item("meetingPill");
    screenshots("meeting-pill");
    EXPECT_EQ(RtcEngine::ownership().owner(), engine);
    EXPECT_EQ(roomCalls().filter("exit").size(), 0);

    click("meetingPillOpen");
    item("meetingPage");
    waitUntilGone("meetingPill");
    EXPECT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
    EXPECT_EQ(RtcEngine::ownership().owner(), engine) << "no media was interrupted";
    EXPECT_EQ(roomCalls().filter("enter").size(), 1);

    // Leaving from the pill stops the own media too.
    click("meetingMinimize");
    click("meetingPillLeave");
    click("Leave Meeting > Leave");
    EXPECT_EVENTUALLY(statusOf("alice"), "left");
    waitUntilGone("meetingPill");
    EXPECT_EVENTUALLY(engineRuns(), false);
}

TEST_F(MeetingJourney, AMinimisedMeetingOpenedFromTheBannerLeavesNoPillOverItsPage)
{
    joinBobsMeetingAsAlice();
    click("meetingMinimize");
    waitUntilGone("meetingPage");
    item("meetingPill");

    // She opens it again from the group's banner rather than from the pill.
    openMeeting();
    waitUntilGone("meetingPill");
    EXPECT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
    item("meetingTileOwn");
    screenshots("meeting-opened-from-banner");
    // Minimised once more, the pill stands in for the page again.
    click("meetingMinimize");
    waitUntilGone("meetingPage");
    item("meetingPill");
}

TEST_F(MeetingJourney, AMinimisedMeetingsPillLeavesTheRailAndTheChatListClear)
{
    joinBobsMeetingAsAlice();
    click("meetingMinimize");
    const auto pill = rectOf("meetingPill");
    for (const auto* covered : {"rail > Website", "rail > Discover", "rail", "listPane"})
        EXPECT_FALSE(pill.intersects(rectOf(covered))) << covered;

    // What it would cover answers the pointer.
    click("rail > Discover");
    item("Choose a link on the left");
    click("rail > Messages");
    click("inbox > Hikers");
    item("conversationPane > Hikers");
    EXPECT_TRUE(shows("meetingPill"));
}

TEST_F(MeetingJourney, AModalSheetIsAboveTheMinimisedMeetingsPillAndTakesItsClicks)
{
    // Alice may add Carol to another group of hers while her meeting is minimised.
    server.backend().state<devserver::Contacts>().befriend(server.userId("alice"), server.userId("carol"));
    const auto club = alice.createGroup("Trail Club", {"bob"});
    joinBobsMeetingAsAlice();
    click("meetingMinimize");
    router().push(makeAddress({"group", club, "profile"}, {{"name", "Trail Club"}}));
    click("addMembersTile");
    const auto carol = rectOf("people > Carol").center().toPoint();
    press(Qt::Key_Escape);
    waitUntilGone("people");

    // The pill is dragged to where Carol's row comes, and the sheet opened again under it.
    const auto grip = rectOf("meetingPillTitle").center().toPoint();
    QTest::mousePress(&window(), Qt::LeftButton, {}, grip);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&window(), grip + (carol - grip) * step / 10);
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, carol);
    ASSERT_TRUE(rectOf("meetingPill").contains(carol));
    click("addMembersTile");
    item("people > Carol");
    screenshots("meeting-pill-under-sheet");
    QTest::mouseClick(&window(), Qt::LeftButton, {}, carol);
    EXPECT_EVENTUALLY(shows("Add (1)"), true) << "Carol is ticked";
    EXPECT_FALSE(shows("meetingPage")) << "the meeting stays minimised";
    // Nor does the keyboard reach the pill while the sheet is open.
    for (int tab = 0; tab < 12; ++tab) {
        press(Qt::Key_Tab);
        const auto* focused = window().activeFocusItem();
        ASSERT_FALSE(focused && item("meetingPill").isAncestorOf(focused)) << "tab " << tab;
    }
    press(Qt::Key_Escape);
    waitUntilGone("people");
    click("meetingPillOpen");
    item("meetingPage");
}

TEST_F(MeetingJourney, AMeetingThatIsNotThereSaysSoInTheInterfacesLanguage)
{
    signIn("alice");
    setLanguage(AppLanguage::zhCN);
    router().push(makeAddress({"meeting", "no-such-meeting"}));
    // The server's reason reaches a reader of Simplified Chinese; the others get the page's own words, and
    // a change of language changes them without a reload.
    for (const auto& [language, text] :
         {std::pair{AppLanguage::zhCN, "会议不存在"}, std::pair{AppLanguage::zhTW, "載入會議失敗"},
          std::pair{AppLanguage::en, "Failed to load meeting"}}) {
        setLanguage(language);
        EXPECT_EVENTUALLY(shows(text), true) << text;
    }
    EXPECT_EQ(server.requestCount("GET /meeting/detail"), 1);
    screenshots("meeting-not-found");
}

TEST_F(MeetingJourney, AMemberRemovedWhileHerMeetingIsMinimisedIsToldAndItsMediaStops)
{
    joinBobsMeetingAsAlice();
    click("meetingMinimize");
    item("meetingPill");
    openChat("Hikers");
    // As when a manager of the group removes her from it.
    devserver::leaveGroupMeeting(server.backend(), group, server.userId("alice"), true);
    item("You were removed from the meeting by the host");
    waitUntilGone("meetingPill");
    EXPECT_EVENTUALLY(engineRuns(), false);
    EXPECT_EQ(statusOf("alice"), "kicked");
}

TEST_F(MeetingJourney, AMemberPutOutByTheMediaServiceIsToldAndThePageGoes)
{
    const struct {
        int reason;
        QString notice;
    } cases[] = {{1, "You were removed from the audio/video meeting."},
                 {2, "The audio/video meeting has ended."}};
    devserver::startMeeting(server.backend(), group, bob.id(), "Route planning");
    bob.post("/meeting/join", {{"meeting_id", meeting().id}});
    signIn("alice");
    for (const auto& [reason, notice] : cases) {
        SCOPED_TRACE(reason);
        openMeeting();
        // The server still lists her after the first removal: the page, opened again, brings her media back.
        if (reason == 1)
            click("meetingJoin");
        ASSERT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
        const auto rooms = rooms_.size();
        room().listener().exitRoom(reason);
        item(notice);
        waitUntilGone("meetingPage");
        if (reason == 1)
            screenshots("meeting-forced-exit");
        EXPECT_EVENTUALLY(engineRuns(), false);
        EXPECT_TRUE(meetingSessionProvider().state().meetingId.isEmpty());
        // Nothing joins the room again by itself, although the server still lists her.
        settle();
        EXPECT_EQ(rooms_.size(), rooms);
        EXPECT_EQ(statusOf("alice"), "joined");
        waitUntilGone(notice);
    }
}

TEST_F(MeetingJourney, ALeaveThatTheServerAnswersSlowlyIsToldAsALeaveAndNotAsARemoval)
{
    // The leave button keeps the page, where she joins again; going back from it closes the page.
    joinBobsMeetingAsAlice();
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "back" : "leave button");
        if (back) {
            click("meetingJoin");
            ASSERT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
            item("meetingLeave");
        }
        // The server takes her out of the room, and the media server hangs up on her, before its answer to
        // her leave comes, and before the page has read the meeting that it hears she left.
        server.faults().hold("POST /meeting/leave");
        server.faults().hold("GET /meeting/detail", devserver::Faults::always);
        if (back)
            click("meetingPage > back");
        else
            click("meetingLeave");
        click("Leave meeting");
        ASSERT_EVENTUALLY(statusOf("alice"), "left");
        settle();
        ASSERT_TRUE(engineRuns());
        room().listener().exitRoom(1);
        settle();
        EXPECT_FALSE(shows("You were removed from the audio/video meeting."));
        item("meetingPage");
        server.faults().clear();
        server.faults().release();
        item("Left the meeting");
        if (back)
            waitUntilGone("meetingPage");
        else
            item("meetingJoin");
        EXPECT_EVENTUALLY(engineRuns(), false);
        EXPECT_FALSE(shows("You were removed from the audio/video meeting."));
        EXPECT_FALSE(meetingSessionProvider().state().isJoined);
        waitUntilGone("Left the meeting");
    }
}

TEST_F(MeetingJourney, AJoinLastsUntilThePageHasReadItSoThatJoinIsNotOfferedToHerInTheRoom)
{
    openBobsMeetingAsAlice();
    // The room is entered long before the page reads the meeting that her join changed.
    server.faults().hold("GET /meeting/detail", devserver::Faults::always);
    click("meetingJoin");
    ASSERT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
    // The page's first read, the one that her arrival's event starts and the join's own.
    ASSERT_EVENTUALLY(server.requestCount("GET /meeting/detail"), 3);
    EXPECT_TRUE(item("meetingJoin").property("busy").toBool()) << "Join is offered to her in the room";
    server.faults().clear();
    server.faults().release();
    item("meetingLeave");
    waitUntilGone("meetingJoin");
    EXPECT_EQ(textOf("meetingChipMembers"), "Members：2/16");
    EXPECT_EQ(server.requestCount("POST /meeting/join"), 1);
}

TEST_F(MeetingJourney, AFailedReadAfterHerJoinIsMadeAgainRatherThanOfferJoinBesideHerMediaInTheRoom)
{
    joinWhileEveryReadOfTheMeetingFails();
    // The page's first read, the one that her arrival's event starts and the join's own, whose failure
    // the client has read.
    ASSERT_EVENTUALLY(server.requestCount("GET /meeting/detail"), 3);
    ASSERT_EVENTUALLY(loggedLines().filter("[API] Error: 502").size(), 2);
    settle();
    EXPECT_TRUE(item("meetingJoin").property("busy").toBool()) << "Join is offered to her in the room";
    EXPECT_FALSE(shows("meetingLeave"));
    server.faults().clear();
    Clock::advance(1s);
    item("meetingLeave");
    waitUntilGone("meetingJoin");
    EXPECT_EQ(textOf("meetingChipMembers"), "Members：2/16");
    EXPECT_EQ(textOf("meetingChipRtc"), "RTC：Connected");
    EXPECT_EQ(server.requestCount("POST /meeting/join"), 1);
    EXPECT_EQ(rooms_.size(), 1u);
}

TEST_F(MeetingJourney, APageWhoseReadsStillFailAfterHerJoinStopsAskingHerToWaitSoThatSheCanGoBack)
{
    joinWhileEveryReadOfTheMeetingFails();
    ASSERT_TRUE(whileTimeFlies([&] { return !item("meetingJoin").property("busy").toBool(); }, 500ms, 1min))
        << "the page keeps her waiting for as long as the server is out of reach";
    const auto reads = server.requestCount("GET /meeting/detail");
    EXPECT_GE(reads, 5);
    click("meetingPage > back");
    EXPECT_FALSE(shows("A meeting request is in progress. Please wait."));
    // It reads no more of its own, until an event or a refresh asks.
    Clock::advance(30s);
    settle();
    EXPECT_EQ(server.requestCount("GET /meeting/detail"), reads);
}

TEST_F(MeetingJourney, AFailedReadAfterHerLeaveIsMadeAgainRatherThanOfferLeaveOfARoomSheIsOutOf)
{
    joinBobsMeetingAsAlice();
    Clock::freeze();
    const auto reads = server.requestCount("GET /meeting/detail");
    server.faults().failWith("GET /meeting/detail", 502, devserver::Faults::always);
    click("meetingLeave");
    click("Leave meeting");
    ASSERT_EVENTUALLY(engineRuns(), false);
    // The one that the event of her leave starts and the leave's own, whose failures the client has read.
    ASSERT_EVENTUALLY(server.requestCount("GET /meeting/detail"), reads + 2);
    ASSERT_EVENTUALLY(loggedLines().filter("[API] Error: 502").size(), 2);
    settle();
    EXPECT_FALSE(item("meetingLeave").isEnabled()) << "Leave is offered to her out of the room";
    server.faults().clear();
    Clock::advance(1s);
    item("meetingJoin");
    waitUntilGone("meetingLeave");
    EXPECT_EQ(statusOf("alice"), "left");
    EXPECT_EQ(textOf("meetingChipRtc"), "RTC：Disconnected");
    EXPECT_EQ(server.requestCount("POST /meeting/leave"), 1);
}

TEST_F(MeetingJourney, ManyJoinsAndLeavesWhoseFirstReadsFailLeaveNoReadGoingOnAndHoldNothing)
{
    openBobsMeetingAsAlice();
    Clock::freeze();
    const auto offered = [&](const QString& action, const QString& other) {
        const auto* button = find(action);
        return button && button->isEnabled() && !button->property("busy").toBool() && !shows(other);
    };
    const auto items = [&] { return window().contentItem()->findChildren<QQuickItem*>().size(); };
    qsizetype itemsAtRest = 0;
    const auto round = [&](int number) {
        // What the server and the log keep of each round would be counted as the program's.
        server.clearLogs();
        forgetLoggedLines();
        // The reads that follow each request fail at first, so that the page reads again after a pause.
        server.faults().failWith("GET /meeting/detail", 502, 2);
        click("meetingJoin");
        ASSERT_TRUE(whileTimeFlies([&] { return offered("meetingLeave", "meetingJoin"); }, 500ms, 1min))
            << "round " << number << ": the page never showed her join";
        ASSERT_EQ(textOf("meetingChipRtc"), "RTC：Connected") << "round " << number;
        ASSERT_EQ(statusOf("alice"), "joined") << "round " << number;
        server.faults().failWith("GET /meeting/detail", 502, 2);
        click("meetingLeave");
        click("Leave meeting");
        ASSERT_TRUE(whileTimeFlies([&] { return offered("meetingJoin", "meetingLeave"); }, 500ms, 1min))
            << "round " << number << ": the page never showed her leave";
        ASSERT_FALSE(engineRuns()) << "round " << number;
        ASSERT_EQ(statusOf("alice"), "left") << "round " << number;
        ASSERT_EQ(server.requestCount("POST /meeting/join"), 1) << "round " << number;
        ASSERT_EQ(server.requestCount("POST /meeting/leave"), 1) << "round " << number;
        // The notices go, and nothing reads on by itself.
        const auto reads = server.requestCount("GET /meeting/detail");
        for (int step = 0; step < 6; ++step) {
            Clock::advance(5s);
            waitForWorkToEnd();
        }
        ASSERT_EQ(server.requestCount("GET /meeting/detail"), reads)
            << "round " << number << ": a read went on after the page showed her leave";
        if (itemsAtRest == 0)
            itemsAtRest = items();
        ASSERT_EQ(items(), itemsAtRest) << "round " << number << ": the window holds more than it did";
    };
    expectRoundsHoldNothing(3, 12, round, "a join and a leave");
    EXPECT_EQ(rooms_.size(), 15u);
}

TEST_F(MeetingJourney, AReadOfTheMeetingThatBeganBeforeHerJoinTakesNeitherTheJoinNorItsRoomBack)
{
    openBobsMeetingAsAlice();
    Clock::freeze();
    // Carol comes in just before Alice joins: the page reads the meeting as the server has it then, and
    // that answer comes once Alice is in the room, before the reads that follow her join.
    server.faults().hold("GET /meeting/detail");
    ASSERT_EQ(server.as("carol").post("/meeting/join", {{"meeting_id", meeting().id}}).code(), 0);
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    server.faults().hold("GET /meeting/detail", devserver::Faults::always);
    server.faults().hold("POST /meeting/heartbeat", devserver::Faults::always);
    click("meetingJoin");
    ASSERT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
    // The page's first read, the one from before, the one that her arrival's event starts and the join's own.
    ASSERT_EVENTUALLY(server.requestCount("GET /meeting/detail"), 4);
    auto* const engine = RtcEngine::ownership().owner();
    // Every other answer waits: the next one that the client reads is the old one.
    const auto read = answersRead();
    server.faults().releaseOldest();
    ASSERT_EVENTUALLY(answersRead(), read + 1);
    settle();
    EXPECT_EQ(RtcEngine::ownership().owner(), engine) << "the old read took her out of the room";
    server.faults().clear();
    server.faults().release();
    item("meetingLeave");
    EXPECT_EVENTUALLY(textOf("meetingChipMembers"), "Members：3/16");
    EXPECT_EQ(RtcEngine::ownership().owner(), engine);
    EXPECT_EQ(rooms_.size(), 1u) << "she entered the room again";
    EXPECT_EQ(room().calls.filter("exit").size(), 0);
}

TEST_F(MeetingJourney, AReadOfTheMeetingThatBeganBeforeHerLeaveOrEndShowsHerInNoRoomThatIsOverForHer)
{
    const struct {
        const char* name;
        const char* host;
        std::function<void()> depart;
        /// What the page shows of the meeting once she has gone, from the answer on.
        QString status;
    } cases[] = {
        {"leave", "bob",
         [this] {
             click("meetingLeave");
             click("Leave meeting");
         },
         "In Progress"},
        {"end", "alice",
         [this] {
             click("meetingEnd");
             click("End");
         },
         "Ended"},
    };
    signIn("alice");
    for (const auto& [name, host, depart, status] : cases) {
        SCOPED_TRACE(name);
        devserver::startMeeting(server.backend(), group, server.userId(host), "Summit");
        bob.post("/meeting/join", {{"meeting_id", meeting().id}});
        joinTheMeeting();
        const auto tokens = server.requestCount("GET /meeting/token");
        const auto rooms = rooms_.size();
        Clock::freeze();
        // Carol comes in just before Alice goes: the page reads the meeting as the server has it then, with
        // Alice in it, and that answer comes once the server has answered her, before the reads that follow.
        server.faults().hold("GET /meeting/detail");
        ASSERT_EQ(server.as("carol").post("/meeting/join", {{"meeting_id", meeting().id}}).code(), 0);
        ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
        server.faults().hold("GET /meeting/detail", devserver::Faults::always);
        depart();
        ASSERT_EVENTUALLY(engineRuns(), false);
        ASSERT_EVENTUALLY(textOf("meetingStatusPill"), status);
        const auto read = answersRead();
        server.faults().releaseOldest();
        ASSERT_EVENTUALLY(answersRead(), read + 1);
        settle();
        EXPECT_EQ(textOf("meetingStatusPill"), status) << "the old read shows the meeting running";
        server.faults().clear();
        server.faults().release();
        // The end's own read comes after a pause.
        Clock::reset();
        EXPECT_EVENTUALLY(textOf("meetingChipMembers"), "Members：3/16");
        EXPECT_EQ(textOf("meetingStatusPill"), status);
        EXPECT_EQ(shows("meetingJoin"), status == "In Progress");
        EXPECT_FALSE(shows("meetingLeave"));
        EXPECT_EQ(statusOf("alice"), "left");
        EXPECT_FALSE(engineRuns());
        EXPECT_EQ(rooms_.size(), rooms) << "she was put back into the room";
        EXPECT_EQ(server.requestCount("GET /meeting/token"), tokens);
        server.as(host).post("/meeting/end", {{"meeting_id", meeting().id}});
        click("meetingPage > back");
        waitUntilGone("meetingPage");
    }
}

TEST_F(MeetingJourney, TheLeavePromptGoesWithThePageWhenTheHostEndsTheMeeting)
{
    joinBobsMeetingAsAlice();
    click("meetingLeave");
    item("Leave meeting?");
    // The media service closes the room before the page has read the meeting that it hears ended.
    server.faults().hold("GET /meeting/detail", devserver::Faults::always);
    bob.post("/meeting/end", {{"meeting_id", meeting().id}});
    room().listener().exitRoom(2);
    item("The audio/video meeting has ended.");
    waitUntilGone("meetingPage");
    waitUntilGone("Leave meeting?");
    item("Hikers");
    server.faults().clear();
    server.faults().release();
    EXPECT_EVENTUALLY(engineRuns(), false);
}

TEST_F(MeetingJourney, WhatTheHostIsAskedAboutTheMeetingClosesAsItEndsElsewhereWhileThePageStays)
{
    const struct {
        const char* name;
        std::function<void()> ask;
        QString shown;
    } cases[] = {
        {"leave", [this] { click("meetingLeave"); }, "As host, leaving ends the meeting for everyone."},
        {"end", [this] { click("meetingEnd"); }, "End this meeting now?"},
        {"member menu", [this] { click("meetingMemberMenu"); }, "Mute Audio"},
        {"transfer",
         [this] {
             click("meetingMemberMenu");
             click("Transfer Host");
         },
         "Transfer host privileges to Bob?"},
        {"invite", [this] { click("meetingInvite"); }, "Invite Group Members"},
        {"rename", [this] { click("meetingRename"); }, "Edit Meeting Title"},
    };
    signIn("alice");
    for (const auto& [name, ask, shown] : cases) {
        SCOPED_TRACE(name);
        devserver::startMeeting(server.backend(), group, server.userId("alice"), "Summit");
        bob.post("/meeting/join", {{"meeting_id", meeting().id}});
        joinTheMeeting();
        ASSERT_EVENTUALLY(findAll("meetingMemberMenu").size(), 1);
        ask();
        item(shown);
        // She ends it on another device, and the page reads nothing of it meanwhile: the event alone tells.
        server.faults().hold("GET /meeting/detail", devserver::Faults::always);
        ASSERT_EQ(alice.post("/meeting/end", {{"meeting_id", meeting().id}}).code(), 0);
        waitUntilGone(shown);
        item("meetingPage");
        server.faults().clear();
        server.faults().release();
        EXPECT_EVENTUALLY(textOf("meetingStatusPill"), "Ended");
        EXPECT_EVENTUALLY(engineRuns(), false);
        click("meetingPage > back");
        waitUntilGone("meetingPage");
    }
}

TEST_F(MeetingJourney, TheLeavePromptClosesAsTheHostEndsTheMeetingWhileThePageStays)
{
    // Her page may hear the end by its event, or read it only once its socket comes back.
    signIn("alice");
    for (const bool missed : {false, true}) {
        SCOPED_TRACE(missed ? "read after a reconnect" : "by its event");
        startBobsMeeting();
        joinTheMeeting();
        click("meetingLeave");
        item("Leave meeting?");
        if (missed)
            server.backend().withholdEvents("meeting_ended");
        ASSERT_EQ(bob.post("/meeting/end", {{"meeting_id", meeting().id}}).code(), 0);
        if (missed) {
            EXPECT_TRUE(shows("Leave meeting?"));
            server.cutSockets();
            ASSERT_TRUE(whileTimeFlies([&] { return !shows("Leave meeting?"); }));
        }
        waitUntilGone("Leave meeting?");
        EXPECT_EVENTUALLY(textOf("meetingStatusPill"), "Ended");
        item("meetingPage");
        EXPECT_EQ(statusOf("alice"), "left");
        EXPECT_EVENTUALLY(engineRuns(), false);
        click("meetingPage > back");
        waitUntilGone("meetingPage");
    }
}

TEST_F(MeetingJourney, AJoinRequestAndThePillsLeavePromptCloseAsTheirMeetingEnds)
{
    askAliceToLetBobIn();
    ASSERT_EQ(alice.post("/meeting/end", {{"meeting_id", meeting().id}}).code(), 0);
    waitUntilGone("Bob wants to join the meeting. Approve?");
    waitUntilGone("meetingBanner");

    // The pill asks over whatever shows, and goes with its meeting.
    startBobsMeeting();
    joinTheMeeting();
    click("meetingMinimize");
    click("meetingPillLeave");
    item("Leave the current group meeting?");
    ASSERT_EQ(bob.post("/meeting/end", {{"meeting_id", meeting().id}}).code(), 0);
    waitUntilGone("meetingPill");
    waitUntilGone("Leave the current group meeting?");
}

TEST_F(MeetingJourney, AnInvitationClosesAsItsMeetingEndsWhereverItWasAsked)
{
    const auto inviteAliceAndEnd = [this](const QString& prompt) {
        bob.post("/meeting/invite",
                 {{"meeting_id", meeting().id}, {"invitee_user_ids", QJsonArray{alice.id()}}});
        item(prompt);
        ASSERT_EQ(bob.post("/meeting/end", {{"meeting_id", meeting().id}}).code(), 0);
        waitUntilGone(prompt);
    };
    // Over the chat list, the program asks; in the group's open chat, the chat does.
    startBobsMeeting();
    signIn("alice");
    ASSERT_EVENTUALLY(webSocketServiceProvider().isConnected(), true);
    inviteAliceAndEnd("Group Meeting Invitation");
    openChat("Hikers");
    startBobsMeeting();
    item("meetingBanner");
    inviteAliceAndEnd("MeetingInvitePrompt");
    waitUntilGone("meetingBanner");
}

TEST_F(MeetingJourney, AJoinClickedWhileTheLeaveIsOnItsWayJoinsOnceTheLeaveIsOver)
{
    joinBobsMeetingAsAlice();
    server.faults().hold("POST /meeting/leave");
    click("meetingLeave");
    click("Leave meeting");
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    // The page hears that she left, and offers Join while the answer to her leave is still on its way.
    click("meetingJoin");
    EXPECT_TRUE(item("meetingJoin").property("busy").toBool());
    screenshots("meeting-join-after-leave");
    EXPECT_EQ(statusOf("alice"), "left");
    server.faults().release();
    EXPECT_EVENTUALLY(statusOf("alice"), "joined");
    EXPECT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
    item("meetingLeave");
}

TEST_F(MeetingJourney, AnEndThatTheServerAnswersSlowlyIsToldAsTheEndAndKeepsThePage)
{
    devserver::startMeeting(server.backend(), group, server.userId("alice"), "Summit");
    bob.post("/meeting/join", {{"meeting_id", meeting().id}});
    signIn("alice");
    openMeeting();
    click("meetingJoin");
    ASSERT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
    item("meetingLeave");
    // The server closes the room, and the media server says so, before its answer to her end comes.
    server.faults().hold("POST /meeting/end");
    server.faults().hold("GET /meeting/detail", devserver::Faults::always);
    click("meetingEnd");
    click("End");
    ASSERT_EVENTUALLY(meeting().active, false);
    settle();
    ASSERT_TRUE(engineRuns());
    room().listener().exitRoom(2);
    settle();
    EXPECT_FALSE(shows("The audio/video meeting has ended."));
    server.faults().clear();
    server.faults().release();
    item("Meeting ended");
    EXPECT_EVENTUALLY(textOf("meetingStatusPill"), "Ended");
    EXPECT_EVENTUALLY(engineRuns(), false);
    EXPECT_FALSE(shows("The audio/video meeting has ended."));
}

TEST_F(MeetingJourney, AProgramThatEndsLeavesItsMeetingFirstAsTheLeaveButtonDoes)
{
    // On a desktop without a tray the window's close quits; the system may also ask the program to end.
    // Either way Bob sees her go at once rather than when her lease lapses, and a server that never answers
    // the leave holds the end only so long.
    const struct {
        const char* name;
        bool terminated;
        bool unanswered;
    } cases[] = {{"closed", false, false}, {"terminated", true, false}, {"unanswered", false, true}};
    startBobsMeeting();
    for (const auto& [name, terminated, unanswered] : cases) {
        SCOPED_TRACE(name);
        // She signed in with automatic sign-in, and each start after the first finds her signed in.
        if (!terminated && !unanswered) {
            signIn("alice");
        } else {
            restartClient();
            ASSERT_EVENTUALLY(router().location(), "/home");
        }
        joinTheMeeting();
        const auto told = server.eventsFor("bob", "meeting_member_left").size();
        if (unanswered) {
            Clock::freeze();
            server.faults().swallow("POST /meeting/leave");
        }
        std::optional<host::TerminationRequests> requests;
        if (terminated) {
            requests.emplace([this] { module().quit(); });
            ::kill(::getpid(), SIGTERM);
        } else {
            EXPECT_FALSE(window().close()) << "the window waits for the leave";
        }
        if (unanswered) {
            ASSERT_EVENTUALLY(server.requestCount("POST /meeting/leave"), Ge(1));
            settle();
            EXPECT_TRUE(window().isVisible());
            Clock::advance(AppLifecycle::quitLimit);
        }
        ASSERT_EVENTUALLY(window().isVisible(), false);
        if (unanswered) {
            EXPECT_EQ(statusOf("alice"), "joined");
            continue;
        }
        // The server had her leave before the window went.
        expectHerLeaveTold(told);
        EXPECT_EVENTUALLY(engineRuns(), false);
    }
}

TEST_F(MeetingJourney, AStartWhileTheProgramQuitsFromAMeetingWaitsAndRunsOnceTheProfileIsLetGo)
{
    startBobsMeeting();
    signIn("alice");
    joinTheMeeting();
    // The quit leaves the meeting first, and the server is slow to hear it.
    server.faults().hold("POST /meeting/leave");
    module().quit();
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);

    expectAStartDuringTheQuitToRunOnceTheProfileIsLetGo();
}

TEST_F(MeetingJourney, ASignOutLeavesItsMeetingFirstAsTheLeaveButtonDoes)
{
    // Bob sees her go as she signs out, or another device signs her out, rather than when her lease lapses;
    // a server that never answers holds the sign-out only so long.
    const struct {
        const char* name;
        bool forced;
        bool unanswered;
    } cases[] = {{"signed out", false, false}, {"forced", true, false}, {"unanswered", false, true}};
    startBobsMeeting();
    signIn("alice");
    for (const auto& [name, forced, unanswered] : cases) {
        SCOPED_TRACE(name);
        if (router().location() == "/login") {
            submitSignIn("alice", server.password());
            ASSERT_EVENTUALLY(router().location(), "/home");
        }
        joinTheMeeting();
        const auto told = server.eventsFor("bob", "meeting_member_left").size();
        if (unanswered) {
            Clock::freeze();
            server.faults().swallow("POST /meeting/leave");
            server.faults().swallow("POST /auth/logout");
        }
        if (forced) {
            server.push("alice", "force_logout",
                        {{"device_ids", QJsonArray{deviceServiceProvider().getDeviceId()}}});
        } else {
            click("meetingMinimize");
            click("rail > Me");
            click("meMenu > Settings");
            wheel("settingsList", -20);
            click("Logout");
            click("Sign out");
        }
        if (unanswered) {
            ASSERT_EVENTUALLY(server.requestCount("POST /meeting/leave"), Ge(1));
            settle();
            Clock::advance(AppLifecycle::quitLimit);
            ASSERT_EVENTUALLY(server.requestCount("POST /auth/logout"), Ge(1));
            settle();
            EXPECT_NE(router().location(), "/login") << "the sign-out waits for the server a while";
            Clock::advance(5s);
        }
        ASSERT_EVENTUALLY(router().location(), "/login");
        EXPECT_EVENTUALLY(engineRuns(), false);
        if (unanswered) {
            EXPECT_EQ(statusOf("alice"), "joined");
            continue;
        }
        // The server had her leave before the sign-in page showed.
        expectHerLeaveTold(told);
    }
}

TEST_F(MeetingJourney, ASessionEndedAtTheServerTakesTheMemberOutOfTheMeetingAtOnce)
{
    // Alice hosts; Bob is in her meeting in his window when his session ends without a word from it: his
    // phone signs this device out, or the session's own token signs it out. Either way the session is gone
    // before the window can leave, and the window's leave can no longer be heard.
    const auto here = deviceServiceProvider().getDeviceId();
    const struct {
        const char* way;
        std::function<Actor::Response()> end;
    } ways[] = {
        {"from his phone", [&] { return bob.remove("/user/devices/" + here); }},
        {"by its token", [&] { return callWithToken(server, windowsToken("bob"), "POST", "/auth/logout"); }},
    };
    devserver::startMeeting(server.backend(), group, alice.id(), "Summit");
    alice.post("/meeting/join", {{"meeting_id", meeting().id}});
    signIn("bob");
    for (const auto& [way, end] : ways) {
        SCOPED_TRACE(way);
        if (router().location() == "/login") {
            submitSignIn("bob", server.password());
            ASSERT_EVENTUALLY(router().location(), "/home");
        }
        joinTheMeeting("bob");
        // No lease lapses from here on: only the end of the session can take him out.
        Clock::freeze();
        const auto told = server.eventsFor("alice", "meeting_member_left").size();

        ASSERT_EQ(end().code(), 0);
        EXPECT_EQ(statusOf("bob"), "left");
        const auto left = server.eventsFor("alice", "meeting_member_left");
        ASSERT_EQ(left.size(), told + 1);
        EXPECT_EQ(left.back()["user_id"].toString(), bob.id());
        EXPECT_TRUE(meeting().active) << "Alice hosts it on";
        // The window hears of it when it next asks the server: its socket, which the server closed, tries
        // again after a while.
        Clock::reset();
        EXPECT_EVENTUALLY(router().location(), "/login");
        EXPECT_EVENTUALLY(engineRuns(), false);
    }
}

TEST_F(MeetingJourney, TheEndOfARequestThatWasCancelledIsSentOnceMore)
{
    devserver::startMeeting(server.backend(), group, server.userId("alice"), "Summit");
    signIn("alice");
    openMeeting();
    click("meetingJoin");
    ASSERT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
    server.faults().answerWith("POST /meeting/end", devserver::Response::envelope(-1, "请求已取消"));
    click("meetingEnd");
    click("End");
    item("Meeting ended");
    EXPECT_EVENTUALLY(textOf("meetingStatusPill"), "Ended");
    EXPECT_EQ(server.requestCount("POST /meeting/end"), 2);
    EXPECT_FALSE(meeting().active);
    EXPECT_EVENTUALLY(engineRuns(), false);
}

TEST_F(MeetingJourney, AHostsMuteNoLongerHoldsOnceTheUserHostsOrTheDetailDoesNotListHer)
{
    joinBobsMeetingAsAlice();
    const auto mute = [&] {
        bob.post("/meeting/member/mute", {{"meeting_id", meeting().id},
                                          {"target_user_id", server.userId("alice")},
                                          {"muted_audio", true}});
        EXPECT_EVENTUALLY(textOf("meetingRestriction"), "The host muted your audio");
    };
    mute();
    // The detail that the event brings is slow; the event alone lifts the mute for her.
    server.faults().hold("GET /meeting/detail");
    ASSERT_EQ(bob.post("/meeting/host/transfer",
                       {{"meeting_id", meeting().id}, {"target_user_id", server.userId("alice")}})
                  .code(),
              0);
    EXPECT_EVENTUALLY(textOf("meetingRestriction"), "");
    server.faults().release();
    server.faults().clear();
    EXPECT_EVENTUALLY(item("meetingEnd").isVisible(), true);

    // She hands the role back and is muted again; then a detail comes that does not list her.
    ASSERT_EQ(
        alice.post("/meeting/host/transfer", {{"meeting_id", meeting().id}, {"target_user_id", bob.id()}})
            .code(),
        0);
    waitUntilGone("meetingEnd");
    mute();
    auto detail = bob.get("/meeting/detail?meeting_id=" + meeting().id).data().toObject();
    QJsonArray others;
    for (const auto& one : detail["participants"].toArray())
        if (one.toObject()["user_id"].toString() != server.userId("alice"))
            others << one;
    detail["participants"] = others;
    server.faults().answerWith("GET /meeting/detail", devserver::Response::envelope(0, "success", detail),
                               devserver::Faults::always);
    click("meetingRefresh");
    // The page no longer offers her media; what her controls find when she joins again holds her to no
    // mute.
    EXPECT_EVENTUALLY(shows("meetingJoin"), true);
    EXPECT_FALSE(meetingMediaSessionProvider().isHostMutedAudio());
}

TEST_F(MeetingJourney, AMemberLetInWhileHerPageReadsTheMeetingComesIntoItsRoom)
{
    devserver::startMeeting(server.backend(), group, bob.id(),
                            {.title = "Route planning", .approvalRequired = true});
    bob.post("/meeting/join", {{"meeting_id", meeting().id}});
    signIn("alice");
    openMeeting();
    click("meetingJoin");
    item("Request submitted. Waiting for host approval.");
    ASSERT_TRUE(meeting().requests.contains(server.userId("alice")));

    // Her page is reading the meeting when the host lets her in: that answer was made before he did.
    Clock::freeze();
    server.faults().hold("GET /meeting/detail");
    click("meetingRefresh");
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    ASSERT_EQ(bob.post("/meeting/join-request/review", {{"meeting_id", meeting().id},
                                                        {"target_user_id", server.userId("alice")},
                                                        {"approve", true}})
                  .code(),
              0);
    item("The host approved your request. Joining the meeting now.");
    // The reads that the approval and her arrival start go out while the first one is still on its way.
    Clock::advance(1s);
    EXPECT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
    EXPECT_EQ(statusOf("alice"), "joined");
    // The late answer of the read from before takes nothing back.
    server.faults().release();
    EXPECT_EVENTUALLY(server.faults().heldCount(), 0);
    settle();
    EXPECT_EQ(textOf("meetingChipRtc"), "RTC：Connected");
    EXPECT_EQ(textOf("meetingChipMembers"), "Members：2/16");
    item("meetingLeave");
}

TEST_F(MeetingJourney, AMemberWhoseStreamsCannotBeReceivedIsNamedUntilHerFeedGoes)
{
    joinBobsMeetingAsAlice();
    const RtcParticipant publishing{
        .feed = 7, .rtcUserId = bob.id(), .publishing = true, .audio = true, .video = true};
    room().others = {publishing};
    room().listener().participantsChanged();
    item("meetingTile-" + bob.id());
    EXPECT_FALSE(shows("meetingUnreceived"));

    room().listener().subscriptionFailed(bob.id(), 7);
    const auto named = "The audio and video of " + server.user("bob").nickname + " cannot be received.";
    EXPECT_EVENTUALLY(textOf("meetingUnreceived"), named);
    screenshots("meeting-unreceived");
    // He comes in again, on a feed of his own that is received.
    auto again = publishing;
    again.feed = 8;
    room().others = {again};
    room().listener().participantsChanged();
    EXPECT_EVENTUALLY(shows("meetingUnreceived"), false);
    item("meetingTile-" + bob.id());
}

TEST_F(MeetingJourney, ACallDuringTheMeetingFindsHerBusyAndNothingRings)
{
    joinBobsMeetingAsAlice();
    const auto carol = server.as("carol");
    ASSERT_EQ(carol.post("/call/create", {{"target_user_id", server.userId("alice")}, {"call_type", "voice"}})
                  .code(),
              0);
    // Carol hears busy, and the meeting keeps its room.
    EXPECT_EVENTUALLY(server.backend().state<devserver::Calls>().all.back().endReason, "busy");
    settle();
    EXPECT_FALSE(shows("incomingCallPage"));
    item("meetingPage");
    EXPECT_EQ(textOf("meetingChipRtc"), "RTC：Connected");
    EXPECT_FALSE(roomCalls().contains("exit"));
}

} // namespace
} // namespace jorvex
