// Alice in the real window, in a meeting of four over the media server; Bob, Carol and Dave are peer
// processes.

#include "core/services/rtc/RtcEngine.h"
#include "support/journey/Journey.h"
#include "support/rtc/Listening.h"
#include "support/rtc/MediaServerProcess.h"
#include "support/rtc/MeetingPeer.h"
#include "tools/devserver/MediaRooms.h"
#include "tools/devserver/model/Meetings.h"

namespace jorvex {
namespace {

class MeetingLiveJourney : public Journey {
protected:
    MeetingLiveJourney()
    {
        auto& rooms = server.backend().state<devserver::MediaRooms>();
        rooms.configure(media.url(), media.tokenSecret(), media.roomKey());
        waitUntil([&] { return rooms.available(); }, 10s);
        qputenv("JORVEX_MICROPHONE", "tone:440");
        qputenv("JORVEX_SPEAKER", "speaker");
        qputenv("JORVEX_CAMERA", "pattern:smpte");
        server.addUser("dave");
        group = server.as("alice").createGroup("Hikers", {"bob", "carol", "dave"});
    }

    MediaServerProcess media;
    QString group;
};

TEST_F(MeetingLiveJourney, AMinimisedMeetingKeepsEveryonesMediaWhileAChatIsOpen)
{
    const auto& meeting = devserver::startMeeting(server.backend(), group, server.userId("alice"), "Summit");
    signIn("alice");
    openChat("Hikers");
    click("meetingBanner > Join");
    click("meetingJoin");
    ASSERT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
    const struct {
        QString name;
        double pitch;
    } others[] = {{"bob", 550}, {"carol", 660}, {"dave", 770}};
    std::vector<std::unique_ptr<PeerProcess>> peers;
    for (const auto& [name, pitch] : others)
        peers.push_back(startMeetingPeer(JORVEX_MEETING_PEER_PROGRAM, {.username = name,
                                                                       .password = server.password(),
                                                                       .meetingId = meeting.id,
                                                                       .pitch = pitch,
                                                                       .picture = "ball",
                                                                       .speaker = name + "_speaker"}));
    for (const auto& peer : peers)
        ASSERT_EVENTUALLY(peer->says("connected"), true) << peer->lines().toStdString();
    for (const auto& [name, pitch] : others)
        item("meetingTile-" + server.userId(name));
    EXPECT_TRUE(playsOnly("speaker", {550, 660, 770}, {440}));
    EXPECT_TRUE(playsOnly("bob_speaker", {440, 660, 770}, {550}));
    auto* engine = RtcEngine::ownership().owner();

    click("meetingMinimize");
    waitUntilGone("meetingPage");
    openChat("Hikers");
    item("meetingPill");
    // She still hears the others and they her, on the engine that she joined with.
    EXPECT_TRUE(playsOnly("speaker", {550, 660, 770}, {440}));
    EXPECT_TRUE(playsOnly("carol_speaker", {440, 550, 770}, {660}));
    EXPECT_EQ(RtcEngine::ownership().owner(), engine);

    click("meetingPillOpen");
    item("meetingPage");
    waitUntilGone("meetingPill");
    EXPECT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
    EXPECT_EQ(RtcEngine::ownership().owner(), engine) << "no media was interrupted";
    EXPECT_TRUE(playsOnly("dave_speaker", {440, 550, 660}, {770}));
    for (const auto& [name, pitch] : others)
        item("meetingTile-" + server.userId(name));
    for (const auto& peer : peers)
        EXPECT_EQ(peer->said.count("connected"), 1)
            << "nobody had to reconnect: " << peer->lines().toStdString();
    screenshots("meeting-live-four");

    // As host she leaves by ending the meeting, which reaches every client: each lets its media go.
    click("meetingLeave");
    item("As host, leaving ends the meeting for everyone.");
    click("End and leave");
    EXPECT_EVENTUALLY(meeting.active, false);
    EXPECT_EVENTUALLY(RtcEngine::ownership().owner() == nullptr, true);
    for (const auto& peer : peers)
        EXPECT_EVENTUALLY(peer->says("released"), true) << peer->lines().toStdString();
    EXPECT_TRUE(playsOnly("bob_speaker", {}, {440, 660, 770}));
}

} // namespace
} // namespace jorvex
