/*
 * Runs the client as Alice against a development server, has Bob call her or host a meeting
 * through that server, and checks the accessibility tree and the focus changes that a screen
 * reader is told of. Media goes through scripted rooms, so a test itself reports through a room's
 * listener that Bob has come in or that the microphone has failed. Tests therefore wait for the
 * room to exist before they speak through it, and for the page to follow before they read the
 * tree.
 */
#include "core/services/rtc/RoomBackend.h"
#include "core/services/rtc/RtcEngine.h"
#include "domain/call/CallService.h"
#include "domain/meeting/MeetingMediaSession.h"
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
    // The body runs after the members declared below are built, so `media` can be handed over
    // here.
    CallScreenReader() { serveRooms(server.backend().state<devserver::MediaRooms>(), media); }

    // Needs a meeting to have been started, as back() of an empty list is undefined. With several
    // it gives the last of them.
    devserver::Meeting& meeting() { return server.backend().state<devserver::Meetings>().all.back(); }

    /// Bob hosts "Route planning" in Hikers and is in its room; Alice signs in, opens it and joins its media,
    /// and her page has read that she is in it.
    void joinBobsMeetingAsAlice()
    {
        // The meeting runs with Bob in it before Alice signs in, so its banner is there to click
        // once she opens the group.
        const auto group = server.as("alice").createGroup("Hikers", {"bob", "carol"});
        devserver::startMeeting(server.backend(), group, server.userId("bob"), "Route planning");
        server.as("bob").post("/meeting/join", {{"meeting_id", meeting().id}});
        signIn("alice");
        openChat("Hikers");
        click("meetingBanner > Join");
        click("meetingJoin");
        EXPECT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
        item("meetingLeave");
    }

    /// The objects of the tree of that name.
    QList<Spoken> named(const QString& name)
    {
        // A name may belong to several objects, and those that do not show are kept too, so
        // callers that care ask isShowing().
        QList<Spoken> found;
        for (const auto& object : readTree())
            if (object.name == name)
                found.append(object);
        return found;
    }

    /// Presses the object over the bus, as a reader does, and tells whether it has that action.
    bool pressOverTheBus(const QString& path)
    {
        // The place of "Press" among an object's actions is not fixed, so indexes 0 to 3 are
        // tried. If it stands at 1, index 0 is passed over and DoAction is sent 1. True means only
        // that the bus replied without an error, not that the press changed anything; callers
        // check that for themselves.
        for (int index = 0; index < 4; ++index) {
            if (ask(path, "org.a11y.atspi.Action", "GetName", {index}).arguments().value(0) == "Press")
                return ask(path, "org.a11y.atspi.Action", "DoAction", {index}).type() ==
                       QDBusMessage::ReplyMessage;
        }
        return false;
    }

    /// What floats over the pages, and shows in the tree, leaves it while a modal sheet covers it: neither
    /// does a reader find those names, nor does pressing `pressed`, read before the sheet opened, do
    /// anything. Once the sheet closes they are there again.
    void expectLeavesTheTreeUnderASheet(const QStringList& floating, const QString& pressed,
                                        const std::function<bool()>& unchanged)
    {
        // Without this check a misspelt name would pass the search under the sheet, where finding
        // nothing is the success.
        for (const auto& name : floating)
            EXPECT_TRUE(std::ranges::any_of(named(name), &Spoken::isShowing)) << name.toStdString();
        // The path is kept from now, because under the sheet the name can no longer be looked up.
        const auto button = named(pressed);
        ASSERT_FALSE(button.isEmpty());
        // A group made here gives a profile page to open the sheet from, even in the call test,
        // which has no group of its own.
        const auto club = server.as("alice").createGroup("Trail Club", {"bob"});
        router().push(makeAddress({"group", club, "profile"}, {{"name", "Trail Club"}}));
        click("addMembersTile");
        item("people");

        // Stricter than the check before: the names must be gone altogether, not merely marked as
        // not showing.
        for (const auto& object : readTree())
            EXPECT_FALSE(floating.contains(object.name)) << object.name.toStdString() << " under the sheet";
        // The object still answers at its old path, so the reply proves nothing by itself;
        // `unchanged` tells whether the press had an effect.
        EXPECT_TRUE(pressOverTheBus(button.first().path));
        EXPECT_TRUE(unchanged());
        EXPECT_TRUE(shows("people")) << "the sheet stays";

        press(Qt::Key_Escape);
        waitUntilGone("people");
        for (const auto& name : floating)
            EXPECT_TRUE(std::ranges::any_of(named(name), &Spoken::isShowing)) << name.toStdString();
    }

    MediaServerProcess media;
    // Gains a room when the client enters media. back() is the newest and needs at least one,
    // hence the waits on size().
    AnsweringRooms rooms_;
};

TEST_F(CallScreenReader, NamesTheCallsControlsInTheInterfacesLanguage)
{
    signIn("alice");
    // The ring reaches Alice over her socket, so a call made before it is up could be missed.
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
    // The page may hold further controls; that those have names is checked just above.
    EXPECT_THAT(controlNames(), IsSupersetOf({"Minimize call", "Microphone mute", "Camera off"}));
    setLanguage(AppLanguage::zhCN);
    EXPECT_THAT(controlNames(), IsSupersetOf({"最小化通话", "麦克风静音", "摄像头关闭"}));
    setLanguage(AppLanguage::zhTW);
    EXPECT_THAT(controlNames(), IsSupersetOf({"最小化通話", "麥克風靜音", "攝像頭關閉"}));
    setLanguage(AppLanguage::en);
}

TEST_F(CallScreenReader, TellsTheRingingAndTheCallPagesByWhoCallsAndHowAndNothingBetween)
{
    signIn("alice");
    ASSERT_TRUE(waitUntil([&] { return server.socketCount("alice") > 0; }));
    // Listening starts before the first call, or the earliest focus changes would go unrecorded.
    listen();
    const struct {
        const char* type;
        AppLanguage language;
        QString ringing;
        QString call;
    } calls[] = {
        {"video", AppLanguage::en, "Bob, Incoming video call", "Bob, Video Call"},
        {"voice", AppLanguage::zhCN, "Bob，邀请你进行语音通话", "Bob，语音通话"},
    };
    for (const auto& [type, language, ringing, call] : calls) {
        SCOPED_TRACE(type);
        setLanguage(language);
        // Taken after the language change, so that what was told earlier is left out. With 12
        // entries told so far, only those from index 12 on are compared, and ElementsAre allows
        // exactly one focus among them.
        auto mark = kept->told().size();
        const auto created = server.as("bob").post(
            "/call/create", {{"target_user_id", server.userId("alice")}, {"call_type", type}});
        ASSERT_EQ(created.code(), 0) << created.message().toStdString();
        item("incomingCallPage");
        settle();
        EXPECT_EQ(toldFocusShowing().second, ringing);
        EXPECT_THAT(focusesToldSince(mark), ElementsAre(ringing));

        // The answer goes straight to the call page: the reader hears of nothing under the pages meanwhile.
        mark = kept->told().size();
        // The second round starts with the first call's room still in the list. Waiting for size()
        // > 0 would pass at once and back() would be the old room; this waits for one more than
        // before.
        const auto rooms = rooms_.size();
        click("incomingCallAnswer");
        item("callPage");
        ASSERT_TRUE(waitUntil([&] { return rooms_.size() > rooms; }));
        rooms_.back()->listener().remoteUserEnterRoom(server.userId("bob"));
        item("callDuration");
        settle();
        EXPECT_EQ(toldFocusShowing().second, call);
        EXPECT_THAT(focusesToldSince(mark), ElementsAre(call));

        click("callControlEnd");
        waitUntilGone("callPage");
        // The page may go before the call state has settled, and the next round needs a client
        // that is free to ring.
        ASSERT_TRUE(waitUntil([&] { return !callServiceProvider().callState().isActive(); }));
        // The focus comes back under the call page once it has gone, and the reader is told of it.
        ASSERT_TRUE(waitUntil([&] {
            auto* focused = window().activeFocusItem();
            kept->catchUp();
            // An item that is not in the tree has an empty path, which could equal an empty
            // focusedPath(), so that case is ruled out first. catchUp() runs on each try, as the
            // focus told last is only as new as the events taken in. Without this wait a late
            // focus change could land behind the next round's mark.
            return focused && !pathOf(*focused).isEmpty() && kept->focusedPath() == pathOf(*focused);
        }));
    }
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
    // The page is read on both sides of the join, because the controls it offers differ.
    expectEveryControlNamed("meeting before joining");

    click("meetingJoin");
    EXPECT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
    expectEveryControlNamed("meeting");
}

TEST_F(CallScreenReader, OffersAMemberNeitherTheHostsToolsNorACallThatIsNotThere)
{
    // Alice creates the group but Bob hosts the meeting, so owning the group must not bring her
    // the host's tools.
    const auto group = server.as("alice").createGroup("Hikers", {"bob", "carol"});
    const auto bob = server.as("bob");
    devserver::startMeeting(server.backend(), group, bob.id(), "Route planning");
    bob.post("/meeting/join", {{"meeting_id", meeting().id}});
    signIn("alice");
    item("inbox > Hikers");
    // No call runs: the minimised call's card and its controls are nowhere in the tree.
    setLanguage(AppLanguage::zhCN);
    EXPECT_THAT(hiddenObjects(), IsEmpty()) << "home";
    // The card's name goes on with the other person's name, so only its beginning can be matched.
    for (const auto& name : allNames())
        EXPECT_FALSE(name.startsWith("展开与") || name == "挂断" || name == "听筒") << name.toStdString();
    setLanguage(AppLanguage::en);

    openChat("Hikers");
    click("meetingBanner > Join");
    click("meetingJoin");
    EXPECT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
    // The room is entered before the page has read her join, which it tells by its controls.
    item("meetingLeave");
    setLanguage(AppLanguage::zhCN);
    EXPECT_THAT(hiddenObjects(), IsEmpty()) << "meeting";
    // Finding 离开 shows that the page was read in Chinese; without it the four absences could pass
    // on a tree in another language.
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

    // Reads the tree afresh on each call, so the same lambda serves before and after the meeting
    // ends.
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
    // Compares with whatever the page paints, which also catches a text that the fixed list above
    // does not name.
    EXPECT_THAT(spoken(), IsSupersetOf(shownTexts(item("meetingPage"))));

    devserver::finishMeeting(server.backend(), started, "host_ended");
    EXPECT_EVENTUALLY(textOf("meetingStatusPill"), "Ended");
    EXPECT_THAT(spoken(), Contains("Ended"));
}

TEST_F(CallScreenReader, LeavesTheMinimisedMeetingOutOfTheTreeWhileASheetCoversIt)
{
    joinBobsMeetingAsAlice();
    click("meetingMinimize");
    waitUntilGone("meetingPage");
    // A press that got through would bring the meeting page back and take the pill away, so both
    // are checked.
    expectLeavesTheTreeUnderASheet({"Route planning", "In Meeting", "Open", "Leave"}, "Open",
                                   [&] { return !shows("meetingPage") && shows("meetingPill"); });
}

TEST_F(CallScreenReader, LeavesTheMinimisedCallOutOfTheTreeWhileASheetCoversIt)
{
    signIn("alice");
    ASSERT_TRUE(waitUntil([&] { return server.socketCount("alice") > 0; }));
    const auto created = server.as("bob").post(
        "/call/create", {{"target_user_id", server.userId("alice")}, {"call_type", "voice"}});
    ASSERT_EQ(created.code(), 0) << created.message().toStdString();
    click("incomingCallAnswer");
    item("callPage");
    ASSERT_TRUE(waitUntil([&] { return rooms_.size() > 0; }));
    rooms_.back()->listener().remoteUserEnterRoom(server.userId("bob"));
    item("callDuration");
    click("callMinimize");
    waitUntilGone("callPage");
    // "End" is the button to press here because a press that got through would hang up, which the
    // call state shows.
    expectLeavesTheTreeUnderASheet({"Expand call with Bob", "Microphone mute", "End"}, "End",
                                   [&] { return callServiceProvider().callState().isActive(); });
}

TEST_F(CallScreenReader, TellsAGreyedControlAsDisabledAndItDoesNothingWhenPressed)
{
    joinBobsMeetingAsAlice();
    // Her microphone cannot be opened: 静音 greys, while the camera's controls work.
    rooms_.back()->listener().error(roomErrors::microphoneFailed, "The microphone cannot be used: busy");
    EXPECT_EVENTUALLY(item("meetingMicrophone").isEnabled(), false);
    setLanguage(AppLanguage::zhCN);
    // Both bits are compared together: an object with only one of them set equals neither 0 nor
    // `usable` and fails either way.
    constexpr quint32 usable = enabledState | sensitiveState;
    const struct {
        QString name;
        quint32 states;
    } controls[] = {{"静音", 0}, {"关闭视频", usable}, {"切换摄像头", usable}};
    for (const auto& [name, wanted] : controls) {
        const auto found = named(name);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        for (const auto& object : found)
            EXPECT_EQ(object.states & usable, wanted)
                << name.toStdString() << " " << object.role.toStdString();
    }
    // Marks where the room's record stands, so that a muteAudio from joining is not mistaken for
    // one from the press.
    const auto before = rooms_.back()->calls.size();
    // The greyed control still answers the press. That nothing came of it is checked in three
    // places: the room got no mute, the session is not muted, and the button still reads 静音.
    EXPECT_TRUE(pressOverTheBus(named("静音").first().path));
    EXPECT_THAT(rooms_.back()->calls.mid(before).filter("muteAudio"), IsEmpty());
    EXPECT_FALSE(meetingMediaSessionProvider().isAudioMuted());
    EXPECT_TRUE(shows("meetingMicrophone > 静音"));
    setLanguage(AppLanguage::en);
}

} // namespace
} // namespace jorvex
