#include "core/services/rtc/RtcEngine.h"
#include "journeys/access/ScreenReader.h"
#include "support/rtc/AnsweringRooms.h"
#include "support/rtc/MediaServerProcess.h"
#include "support/rtc/ServedRooms.h"
#include "tools/devserver/MediaRooms.h"
#include "tools/devserver/model/Meetings.h"

namespace jorvex {
namespace {

/// Calls and meetings, read as a screen reader does. The media is a scripted room, the signalling and the
/// rooms the real servers'.
class CallScreenReader : public ScreenReader {
protected:
    CallScreenReader() { serveRooms(server.backend().state<devserver::MediaRooms>(), media); }

    devserver::Meeting& meeting() { return server.backend().state<devserver::Meetings>().all.back(); }

    MediaServerProcess media;
    AnsweringRooms rooms_;
};

TEST_F(CallScreenReader, NamesTheCallsControlsInTheInterfacesLanguage)
{
    signIn("alice");
    ASSERT_TRUE(waitUntil([&] { return server.socketCount("alice") > 0; }));
    const auto created = server.as("bob").post(
        "/call/create", {{"target_user_id", server.userId("alice")}, {"call_type", "video"}});
    ASSERT_EQ(created.code(), 0) << created.message().toStdString();
    item("incomingCallPage");
    expectEveryControlNamed("ringing call");

    click("incomingCallAnswer");
    item("callPage");
    ASSERT_TRUE(waitUntil([&] { return rooms_.size() > 0; }));
    rooms_.back()->listener().remoteUserEnterRoom(server.userId("bob"));
    item("callDuration");
    EXPECT_THAT(hiddenObjects(), IsEmpty()) << "call";
    expectEveryControlNamed("call");
    EXPECT_THAT(controlNames(), IsSupersetOf({"Minimize call", "Microphone mute", "Camera off"}));
    setLanguage(AppLanguage::zhCN);
    EXPECT_THAT(controlNames(), IsSupersetOf({"最小化通话", "麦克风静音", "摄像头关闭"}));
    setLanguage(AppLanguage::zhTW);
    EXPECT_THAT(controlNames(), IsSupersetOf({"最小化通話", "麥克風靜音", "攝像頭關閉"}));
    setLanguage(AppLanguage::en);
}

TEST_F(CallScreenReader, NamesTheMeetingsControlsBeforeAndAfterJoining)
{
    const auto group = server.as("alice").createGroup("Hikers", {"bob", "carol"});
    const auto bob = server.as("bob");
    devserver::startMeeting(server.backend(), group, bob.id(), "Route planning");
    bob.post("/meeting/join", {{"meeting_id", meeting().id}});
    signIn("alice");
    openChat("Hikers");
    click("meetingBanner > Join");
    item("meetingPage");
    expectEveryControlNamed("meeting before joining");

    click("meetingJoin");
    EXPECT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
    expectEveryControlNamed("meeting");
}

TEST_F(CallScreenReader, OffersAMemberNeitherTheHostsToolsNorACallThatIsNotThere)
{
    const auto group = server.as("alice").createGroup("Hikers", {"bob", "carol"});
    const auto bob = server.as("bob");
    devserver::startMeeting(server.backend(), group, bob.id(), "Route planning");
    bob.post("/meeting/join", {{"meeting_id", meeting().id}});
    signIn("alice");
    item("inbox > Hikers");
    // No call runs: the minimised call's card and its controls are nowhere in the tree.
    setLanguage(AppLanguage::zhCN);
    EXPECT_THAT(hiddenObjects(), IsEmpty()) << "home";
    for (const auto& name : allNames())
        EXPECT_FALSE(name.startsWith("展开与") || name == "挂断" || name == "听筒") << name.toStdString();
    setLanguage(AppLanguage::en);

    openChat("Hikers");
    click("meetingBanner > Join");
    click("meetingJoin");
    EXPECT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
    setLanguage(AppLanguage::zhCN);
    EXPECT_THAT(hiddenObjects(), IsEmpty()) << "meeting";
    EXPECT_THAT(allNames(), AllOf(Not(Contains("加入")), Not(Contains("邀请")), Not(Contains("结束")),
                                  Not(Contains("改名")), Contains("离开")));
    setLanguage(AppLanguage::en);
}

TEST_F(CallScreenReader, ReadsWhatTheMeetingPageWritesAsWellAsItsControls)
{
    const auto group = server.as("alice").createGroup("Hikers", {"bob", "carol"});
    const auto bob = server.as("bob");
    auto& started = devserver::startMeeting(server.backend(), group, bob.id(), "Route planning");
    bob.post("/meeting/join", {{"meeting_id", meeting().id}});
    signIn("alice");
    openChat("Hikers");
    click("meetingBanner > Join");
    click("meetingJoin");
    EXPECT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");

    const auto spoken = [&] {
        QStringList names;
        for (const auto& object : readTree())
            if (object.isShowing())
                names.append(object.name);
        return names;
    };
    // The header's chips, the pill, the tiles' names and the participants' status lines, in the words on
    // screen.
    EXPECT_THAT(spoken(), IsSupersetOf({"RTC：Connected", "In Progress", "Participants", "Bob", "Host"}));
    EXPECT_THAT(spoken(), IsSupersetOf(shownTexts(item("meetingPage"))));

    devserver::finishMeeting(server.backend(), started, "host_ended");
    EXPECT_EVENTUALLY(textOf("meetingStatusPill"), "Ended");
    EXPECT_THAT(spoken(), Contains("Ended"));
}

} // namespace
} // namespace jorvex
