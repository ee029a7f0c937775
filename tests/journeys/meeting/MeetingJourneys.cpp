#include "core/services/rtc/RtcEngine.h"
#include "domain/meeting/MeetingMediaSession.h"
#include "support/journey/Journey.h"
#include "support/rtc/AnsweringRoom.h"
#include "support/rtc/MediaServerProcess.h"
#include "tools/devserver/MediaRooms.h"
#include "tools/devserver/model/Meetings.h"

namespace jorvex {
namespace {

/// The meeting page in the real window; the media is a scripted room, the signalling and the rooms the real
/// servers'.
class MeetingJourney : public Journey {
protected:
    MeetingJourney()
    {
        auto& rooms = server.backend().state<devserver::MediaRooms>();
        rooms.configure(media.url(), media.tokenSecret(), media.roomKey());
        waitUntil([&] { return rooms.available(); }, 10s);
        RtcEngine::setBackendFactory([this](const QUrl&) -> std::unique_ptr<RoomBackend> {
            auto room = std::make_unique<AnsweringRoom>(logs.emplace_back(std::make_shared<QStringList>()));
            rooms_.push_back(room.get());
            return room;
        });
        group = server.as("alice").createGroup("Hikers", {"bob", "carol"});
    }
    ~MeetingJourney() override { RtcEngine::setBackendFactory({}); }

    devserver::Meeting& meeting() { return server.backend().state<devserver::Meetings>().all.back(); }
    QString statusOf(const QString& username)
    {
        const auto* seat = meeting().seat(server.userId(username));
        return seat ? seat->status : QString();
    }
    /// What the engine asked of the room while it runs; its log keeps that once the engine has gone.
    const QStringList& roomCalls() { return engineRuns() ? rooms_.back()->calls : *logs.back(); }
    bool engineRuns() { return RtcEngine::ownership().owner() != nullptr; }

    void openMeeting()
    {
        openChat("Hikers");
        click("meetingBanner > Join");
        item("meetingPage");
    }

    MediaServerProcess media;
    std::vector<AnsweringRoom*> rooms_;
    std::deque<std::shared_ptr<QStringList>> logs;
    const Actor bob = server.as("bob");
    QString group;
};

TEST_F(MeetingJourney, AMemberJoinsFromTheBannerIsMutedByTheHostAndLeaves)
{
    devserver::startMeeting(server.backend(), group, bob.id(), "Route planning");
    bob.post("/meeting/join", {{"meeting_id", meeting().id}});
    signIn("alice");
    openMeeting();
    EXPECT_EQ(textOf("meetingState"), "In progress");
    EXPECT_EQ(textOf("meetingCount"), "In the room: 1 / 16");
    screenshots("meeting-before-joining");

    click("meetingJoin");
    EXPECT_EVENTUALLY(textOf("meetingState"), "Connected");
    EXPECT_EQ(statusOf("alice"), "joined");
    EXPECT_EQ(rooms_.back()->entered.userId, server.userId("alice"));
    EXPECT_EQ(rooms_.back()->entered.roomId, meeting().channelName());
    EXPECT_EVENTUALLY(findAll("meetingTile").size(), 2);
    screenshots("meeting-joined");

    // A host's mute holds on the engine, and the user cannot lift it alone.
    bob.post(
        "/meeting/member/mute",
        {{"meeting_id", meeting().id}, {"target_user_id", server.userId("alice")}, {"muted_audio", true}});
    EXPECT_EVENTUALLY(roomCalls().contains("muteAudio 1"), true);
    item("meetingMicrophone > Unmute");
    click("meetingMicrophone");
    item("The host has muted you");
    bob.post(
        "/meeting/member/mute",
        {{"meeting_id", meeting().id}, {"target_user_id", server.userId("alice")}, {"muted_audio", false}});
    EXPECT_EVENTUALLY(meeting().seat(server.userId("alice"))->mutedAudio, false);
    item("meetingMicrophone > Unmute");

    click("meetingLeave");
    click("Leave meeting?*");
    click("Leave meeting");
    EXPECT_EVENTUALLY(statusOf("alice"), "left");
    item("meetingJoin");
    ASSERT_EVENTUALLY(engineRuns(), false);
    EXPECT_EQ(roomCalls().filter("exit").size(), 1);
}

TEST_F(MeetingJourney, TheHostLetsAMemberInAndEndsTheMeetingForEveryone)
{
    devserver::startMeeting(server.backend(), group, server.userId("alice"),
                            {.title = "Summit", .approvalRequired = true});
    signIn("alice");
    openMeeting();
    item("meetingEnd");
    click("meetingJoin");
    EXPECT_EVENTUALLY(textOf("meetingState"), "Connected");

    EXPECT_TRUE(
        bob.post("/meeting/join", {{"meeting_id", meeting().id}}).data()["approval_required"].toBool());
    item("Bob wants to join the meeting. Approve?");
    screenshots("meeting-join-request");
    click("Approve");
    EXPECT_EVENTUALLY(statusOf("bob"), "joined");
    EXPECT_EVENTUALLY(textOf("meetingCount"), "In the room: 2 / 16");

    click("meetingEnd");
    click("End");
    EXPECT_EVENTUALLY(textOf("meetingState"), "Meeting ended");
    EXPECT_FALSE(meeting().active);
    EXPECT_EQ(server.eventsFor("bob", "meeting_ended").size(), 1);
    EXPECT_EVENTUALLY(engineRuns(), false);
    EXPECT_FALSE(shows("meetingJoin"));
    screenshots("meeting-ended");
}

} // namespace
} // namespace jorvex
