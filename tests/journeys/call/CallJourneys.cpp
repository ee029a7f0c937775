#include "core/services/rtc/RtcEngine.h"
#include "domain/call/CallService.h"
#include "host/platform/TerminationRequests.h"
#include "support/rtc/NoCamera.h"
#include "support/rtc/NoSoundServer.h"
#include "support/rtc/PaintedCamera.h"
#include "support/rtc/ScriptedRoomJourney.h"
#include "tools/devserver/model/Calls.h"

#include <QTest>

#include <csignal>
#include <unistd.h>

namespace jorvex {
namespace {

/// The call screens in the real window; the media is a scripted room, the signalling the real server's.
class CallJourney : public ScriptedRoomJourney {
protected:
    devserver::Call& serverCall() { return server.backend().state<devserver::Calls>().all.back(); }
    const CallServiceState& call() { return callServiceProvider().callState(); }

    /// Signs Alice in and lets Bob call her, so that her window rings.
    void signInAndLetBobCall(const QString& callType)
    {
        signIn("alice");
        ASSERT_TRUE(waitUntil([&] { return server.socketCount("alice") > 0; }));
        const auto created =
            bob.post("/call/create", {{"target_user_id", server.userId("alice")}, {"call_type", callType}});
        ASSERT_EQ(created.code(), 0) << created.message().toStdString();
    }

    /// Answers the ringing call, which Bob's side of the room then enters.
    void answerBobsCall()
    {
        click("incomingCallAnswer");
        item("callPage");
        room().listener().remoteUserEnterRoom(server.userId("bob"));
        EXPECT_EVENTUALLY(textOf("callDuration"), "00:00");
    }

    const Actor bob = server.as("bob");
};

TEST_F(CallJourney, ARingingCallIsAnsweredMinimisedRestoredAndHungUp)
{
    signIn("alice");
    ASSERT_TRUE(waitUntil([&] { return server.socketCount("alice") > 0; }));
    auto& navigator = *router().navigator();
    const auto shell = navigator.depth();
    router().push("/settings/about");
    ASSERT_EVENTUALLY(navigator.depth(), shell + 1);
    const auto created =
        bob.post("/call/create", {{"target_user_id", server.userId("alice")}, {"call_type", "video"}});
    ASSERT_EQ(created.code(), 0) << created.message().toStdString();
    item("incomingCallPage");
    EXPECT_EQ(textOf("incomingCallStatus"), "Incoming video call");
    EXPECT_EQ(textOf("incomingCallName"), server.user("bob").nickname);
    screenshots("call-ringing");

    click("incomingCallName");
    click("incomingCallStatus");
    EXPECT_TRUE(shows("incomingCallPage")) << "a click beside the buttons neither declines nor closes";
    EXPECT_EQ(call().state, CallState::incoming);
    EXPECT_THAT(server.eventsFor("bob", "call_rejected"), IsEmpty());

    click("incomingCallAnswer");
    item("callPage");
    waitUntilGone("incomingCallPage");
    EXPECT_EQ(navigator.topLocation(), "/call");
    EXPECT_EQ(navigator.depth(), shell + 1) << "the call page stands alone over the shell";
    EXPECT_EVENTUALLY(textOf("callStatus"), "Answered. Connecting…");
    room().listener().remoteUserEnterRoom(server.userId("bob"));
    EXPECT_EVENTUALLY(textOf("callDuration"), "00:00");
    EXPECT_EQ(textOf("callRoute"), "Audio · Speaker") << "a desktop plays the call on its speakers";
    // In a video call's row the controls stand without a gap; the red pill keeps clear of its neighbours
    // and sits on the line of their shapes.
    const auto speaker = rectOf("callControlAudioRouteButton");
    const auto end = rectOf("callControlEndButton");
    const auto camera = rectOf("callControlCameraButton");
    EXPECT_GE(end.left() - speaker.right(), 8);
    EXPECT_GE(camera.left() - end.right(), 8);
    EXPECT_NEAR(end.center().y(), speaker.center().y(), 1);
    screenshots("call-connected");

    const auto tile = rectOf("callLocalPreview").center().toPoint();
    QTest::mousePress(&window(), Qt::LeftButton, {}, tile);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&window(), tile + QPoint(-step * 20, step * 60));
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, tile + QPoint(-200, 600));
    const auto lowest = window().height() - 200 - 188;
    EXPECT_EVENTUALLY(rectOf("callLocalPreview").top(), lowest)
        << "the own tile is dragged down to the controls";
    resize(window().width(), window().height() - 100);
    EXPECT_EVENTUALLY(rectOf("callLocalPreview").top(), lowest - 100)
        << "and keeps clear of them in a lower window";
    resize(window().width(), window().height() + 100);

    click("callMinimize");
    item("miniCall");
    waitUntilGone("callPage");
    click("miniCallMuteButton");
    EXPECT_EVENTUALLY(call().isMuted, true);
    EXPECT_THAT(room().calls, Contains("muteAudio 1"));
    screenshots("call-minimised");

    const auto grip = rectOf("miniCallHeader").center().toPoint();
    QTest::mousePress(&window(), Qt::LeftButton, {}, grip);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&window(), grip + QPoint(step * 60, step * 10));
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, grip + QPoint(600, 100));
    EXPECT_EVENTUALLY(rectOf("miniCall").left(), window().width() - 242) << "a drag ends at the nearer side";
    EXPECT_FALSE(shows("callPage")) << "a drag opens nothing";
    resize(window().width() - 200, window().height());
    EXPECT_EVENTUALLY(rectOf("miniCall").left(), window().width() - 242)
        << "the card stays inside the window";

    click("miniCallHeader");
    item("callPage");
    EXPECT_TRUE(shows("Unmute"));

    // A device that fails is told in the interface's words; the engine's own are for the log.
    setLanguage(AppLanguage::zhCN);
    room().listener().error(roomErrors::microphoneFailed, "The microphone cannot be used: it is busy");
    EXPECT_EVENTUALLY(textOf("callError"), "麦克风无法使用");
    EXPECT_FALSE(shows("连接异常，正在恢复…")) << "the link is fine, so nothing says it is recovering";
    screenshot("call-device-failed-zh");
    setTheme(ThemeMode::dark);
    screenshot("call-device-failed-zh-dark");
    setTheme(ThemeMode::light);
    setLanguage(AppLanguage::en);

    // Bob's streams that cannot be received say so, with a retry.
    room().listener().subscriptionFailed(server.userId("bob"), 7);
    EXPECT_EVENTUALLY(textOf("callError"), "The other side's audio and video cannot be received.");
    screenshots("call-unreceived");
    click("callRetryMedia");
    EXPECT_THAT(room().calls, Contains("retry 7"));
    EXPECT_EVENTUALLY(shows("callRetryMedia"), false);

    click("End");
    waitUntilGone("callPage");
    EXPECT_EVENTUALLY(call().state, CallState::idle);
    EXPECT_EVENTUALLY(server.eventsFor("bob", "call_ended").size(), 1);
    EXPECT_FALSE(shows("miniCall"));
}

TEST_F(CallJourney, AMinimisedCallsCardLeavesTheRailAndTheChatListClear)
{
    server.as("alice").createGroup("Hikers", {"bob"});
    ASSERT_NO_FATAL_FAILURE(signInAndLetBobCall("voice"));
    answerBobsCall();
    click("callMinimize");
    waitUntilGone("callPage");

    const auto card = rectOf("miniCall");
    for (const auto* covered : {"rail > Website", "rail > Discover", "rail", "listPane", "inbox > Hikers"})
        EXPECT_FALSE(card.intersects(rectOf(covered))) << covered;
    const auto room = rectOf("contentPane");
    EXPECT_EQ(card.left(), room.left() + 14) << "it starts where it did, counted from beside the list";
    EXPECT_EQ(card.top(), 96);
    screenshots("call-minimised-beside-the-list");

    // What it would cover answers the pointer.
    click("rail > Discover");
    item("Choose a link on the left");
    click("rail > Messages");
    click("inbox > Hikers");
    item("conversationPane > Hikers");
    EXPECT_TRUE(shows("miniCall"));

    // A drag towards the list stops beside it, and a release keeps the card to that side.
    const auto grip = rectOf("miniCallHeader").center().toPoint();
    QTest::mousePress(&window(), Qt::LeftButton, {}, grip);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&window(), grip - QPoint(step * 40, step * 20));
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, grip - QPoint(400, 200));
    EXPECT_EVENTUALLY(rectOf("miniCall").left(), room.left() + 10);
    EXPECT_EQ(rectOf("miniCall").top(), 8);
    EXPECT_FALSE(shows("callPage")) << "a drag opens nothing";
    EXPECT_FALSE(rectOf("miniCall").intersects(rectOf("listPane")));
}

TEST_F(CallJourney, AModalSheetIsAboveTheMinimisedCallsCardAndTakesItsClicks)
{
    const auto group = server.as("alice").createGroup("Hikers", {"bob"});
    ASSERT_NO_FATAL_FAILURE(signInAndLetBobCall("voice"));
    answerBobsCall();
    click("callMinimize");
    waitUntilGone("callPage");
    router().push(makeAddress({"group", group, "profile"}, {{"name", "Hikers"}}));
    click("addMembersTile");
    item("people");
    screenshots("call-card-under-sheet");

    // A click on the card's mute lands on the sheet's barrier, which closes the sheet.
    QTest::mouseClick(&window(), Qt::LeftButton, {}, rectOf("miniCallMuteButton").center().toPoint());
    waitUntilGone("people");
    EXPECT_FALSE(call().isMuted);
    EXPECT_FALSE(shows("callPage"));
    click("miniCallMuteButton");
    EXPECT_EVENTUALLY(call().isMuted, true) << "without the sheet the card answers again";
}

TEST_F(CallJourney, AVideoCallShowsEachPersonUntilTheirPictureComesAndAgainOnceItStops)
{
    ASSERT_NO_FATAL_FAILURE(signInAndLetBobCall("video"));
    click("incomingCallAnswer");
    item("callPage");
    const auto bobId = server.userId("bob");
    room().listener().remoteUserEnterRoom(bobId);
    room().listener().userVideoAvailable(bobId, true);
    EXPECT_EVENTUALLY(textOf("callDuration"), "00:00");

    // Both cameras are on, and neither has sent a picture yet: the stage shows Bob, the own tile Alice.
    const auto bobsName = server.user("bob").nickname;
    const auto alicesName = server.user("alice").nickname;
    EXPECT_EVENTUALLY(textOf("callStandInName"), bobsName);
    EXPECT_FALSE(shows("Remote camera is off")) << "his camera is on; its picture has not come yet";
    EXPECT_EQ(textOf("callTileName"), alicesName);
    const auto tile = rectOf("callLocalPreview");
    EXPECT_TRUE(tile.contains(rectOf("callTileAvatar")));
    EXPECT_TRUE(standsOut(window(), rectOf("callTileAvatar"))) << "the own avatar is drawn in the tile";
    EXPECT_TRUE(standsOut(window(), rectOf("callStandInAvatar"))) << "Bob's avatar is drawn on the stage";
    screenshots("call-no-picture");

    // The pictures come and replace them.
    PaintedCamera bobsCamera, ownCamera;
    const auto bobsView = lastBoundView(room().calls, "remote " + bobId);
    const auto ownView = lastBoundView(room().calls, "preview");
    ASSERT_TRUE(bobsView && ownView) << room().calls.join(" | ").toStdString();
    bobsCamera.start(*bobsView, Qt::red);
    ownCamera.start(*ownView, Qt::green);
    waitUntilGone("callStandIn");
    waitUntilGone("callTileAvatar");
    EXPECT_FALSE(shows("callTileName"));
    // Between the tile and the controls, where the shade is faint.
    const auto stage = QRectF(window().width() * 0.15, window().height() * 0.34, window().width() * 0.3,
                              window().height() * 0.06);
    EXPECT_EVENTUALLY(pointsOfColour(window(), stage, Qt::red), 5) << "Bob's picture fills the stage";
    EXPECT_EVENTUALLY(pointsOfColour(window(), tile, Qt::green), 5) << "the own picture fills the tile";

    // Bob's pictures stop: he shows again, and once his camera is off the stage says so too.
    bobsCamera.stop();
    EXPECT_EVENTUALLY(textOf("callStandInName"), bobsName);
    EXPECT_EQ(pointsOfColour(window(), stage, Qt::red), 0) << "his last picture is gone from the stage";
    room().listener().userVideoAvailable(bobId, false);
    item("Remote camera is off");
    EXPECT_EQ(textOf("callStandInName"), bobsName);
    // The own pictures stop too.
    ownCamera.stop();
    EXPECT_EVENTUALLY(textOf("callTileName"), alicesName);
    EXPECT_EQ(pointsOfColour(window(), tile, Qt::green), 0);
    screenshots("call-pictures-stopped");
}

TEST_F(CallJourney, DevicesThatFailWhileTheCallConnectsAreStillToldOnceItHas)
{
    // The devices open as the room is entered, so that their failures come before the link is up.
    rooms_.answers = false;
    ASSERT_NO_FATAL_FAILURE(signInAndLetBobCall("video"));
    click("incomingCallAnswer");
    ASSERT_TRUE(waitUntil([&] { return rooms_.size() > 0 && room().calls.contains("enter"); }));
    room().listener().error(roomErrors::speakerFailed, "The speaker cannot be used: Connection refused");
    room().listener().error(roomErrors::microphoneFailed,
                            "The microphone cannot be used: Connection refused");
    room().listener().enterRoom(12);
    item("callPage");
    room().listener().remoteUserEnterRoom(server.userId("bob"));
    EXPECT_EVENTUALLY(textOf("callDuration"), "00:00");
    EXPECT_EVENTUALLY(textOf("callError"), "The speaker cannot be used.\nThe microphone cannot be used.");
    EXPECT_FALSE(shows("Connection issue. Recovering…")) << "the link is fine";
    screenshots("call-devices-failed");
}

TEST_F(CallJourney, AMicrophoneOrCameraThatCannotBeUsedSaysSoOnItsControlsWhichDoNothing)
{
    ASSERT_NO_FATAL_FAILURE(signInAndLetBobCall("video"));
    answerBobsCall();
    const struct {
        int code;
        QString told;
        /// The control on the call page and on the minimised card.
        QStringList controls;
        /// The call's own toggle, which the keyboard and a screen reader reach as well.
        std::function<void()> toggle;
        /// What the control would change, were the device there.
        std::function<bool()> changed;
    } devices[] = {
        {roomErrors::microphoneFailed,
         "The microphone cannot be used.",
         {"callControlMute", "miniCallMute"},
         [] { callServiceProvider().toggleMute(); },
         [&] { return call().isMuted || room().calls.contains("muteAudio 1"); }},
        {roomErrors::cameraFailed,
         "The camera cannot be used.",
         {"callControlCamera", "callControlFlipCamera", "miniCallCamera"},
         [] { await(callServiceProvider().toggleVideo()); },
         [&] { return !call().isVideoEnabled; }},
    };
    for (const auto& [code, told, controls, toggle, changed] : devices) {
        SCOPED_TRACE(told.toStdString());
        room().listener().error(code, "cannot be opened");
        EXPECT_EVENTUALLY(textOf("callError").contains(told), true);
        for (const auto& control : controls) {
            if (control.startsWith("miniCall") && !shows("miniCall"))
                click("callMinimize");
            auto& button = item(control + "Button");
            EXPECT_FALSE(button.isEnabled()) << control.toStdString();
            EXPECT_EQ(button.property("tip").toString(), told) << control.toStdString();
            QTest::mouseClick(&window(), Qt::LeftButton, {}, rectOf(control + "Button").center().toPoint());
        }
        screenshots("call-device-unusable-" + QString::number(-code));
        toggle();
        EXPECT_FALSE(changed());
        click("miniCallHeader");
        item("callPage");
    }
}

/// A call in the real window over the real media stack: the media server's room and the client's own devices.
class LiveCallJourney : public Journey {
protected:
    LiveCallJourney() { serveRooms(server.backend().state<devserver::MediaRooms>(), media); }

    /// Alice, signed in, answers a video call from bob.
    void answerAVideoCallFromBob()
    {
        ASSERT_TRUE(waitUntil([&] { return server.socketCount("alice") > 0; }));
        const auto created = server.as("bob").post(
            "/call/create", {{"target_user_id", server.userId("alice")}, {"call_type", "video"}});
        ASSERT_EQ(created.code(), 0) << created.message().toStdString();
        click("incomingCallAnswer");
        item("callPage");
    }

    MediaServerProcess media;
};

TEST_F(LiveCallJourney, WithNoCameraAtAllTheCamerasControlsSaySoAndDoNothing)
{
    qputenv("JORVEX_MICROPHONE", "tone:440");
    nameNoCamera();
    signIn("alice");
    answerAVideoCallFromBob();
    ASSERT_FALSE(HasFailure());

    EXPECT_EVENTUALLY(textOf("callError").contains("The camera cannot be used."), true);
    auto& calls = callServiceProvider();
    const bool videoEnabled = calls.callState().isVideoEnabled;
    for (const auto* control : {"callControlCameraButton", "callControlFlipCameraButton"}) {
        EXPECT_FALSE(item(control).isEnabled()) << control;
        EXPECT_EQ(item(control).property("tip").toString(), "The camera cannot be used.") << control;
        QTest::mouseClick(&window(), Qt::LeftButton, {}, rectOf(control).center().toPoint());
    }
    await(calls.toggleVideo());
    EXPECT_EQ(calls.callState().isVideoEnabled, videoEnabled) << "the camera was not toggled";
    EXPECT_TRUE(item("callControlMuteButton").isEnabled()) << "the microphone works";
    setLanguage(AppLanguage::zhCN);
    EXPECT_EVENTUALLY(item("callControlCameraButton").property("tip").toString(), "摄像头无法使用");
    screenshots("call-live-no-camera");
}

TEST_F(LiveCallJourney, WithNoSoundServerAndNoCameraTheBannerShowsEveryDeviceThatFailedWhole)
{
    // Her window reaches no sound server, so that neither her speaker nor her microphone opens, and finds no
    // camera.
    const NoSoundServer nowhere;
    nameNoCamera();
    signIn("alice");
    // The banner's words are those of the language in which the devices failed.
    setLanguage(AppLanguage::zhCN);
    answerAVideoCallFromBob();
    ASSERT_FALSE(HasFailure());
    EXPECT_EVENTUALLY(textOf("callError").split('\n').size(), 3) << textOf("callError").toStdString();

    const auto& banner = item("callError");
    EXPECT_THAT(textOf("callError").split('\n'),
                UnorderedElementsAre("摄像头无法使用", "扬声器无法使用", "麦克风无法使用"));
    // Every line shows, none cut short, inside the banner's box.
    EXPECT_FALSE(banner.property("truncated").toBool());
    EXPECT_EQ(banner.property("lineCount").toInt(), 3);
    const auto* box = banner.parentItem()->parentItem();
    EXPECT_TRUE(box->mapRectToScene(box->boundingRect())
                    .contains(banner.mapRectToScene(
                        QRectF(0, 0, banner.width(), banner.property("contentHeight").toReal()))));
    screenshots("call-no-devices");
}

TEST_F(CallJourney, AProgramThatEndsHangsUpFirstAsTheEndButtonDoes)
{
    // On a desktop without a tray the window's close quits; the system may also ask the program to end.
    // Either way Bob's call ends at once rather than when her lease lapses, also when she hung up a moment
    // before and the server has not yet answered that.
    const struct {
        const char* name;
        bool terminated;
        bool hungUp;
    } cases[] = {{"closed", false, false}, {"terminated", true, false}, {"hung up before", false, true}};
    int calls = 0;
    for (const auto& [name, terminated, hungUp] : cases) {
        SCOPED_TRACE(name);
        // She signed in with automatic sign-in, and each start after the first finds her signed in.
        if (calls == 0) {
            signInAndLetBobCall("voice");
        } else {
            restartClient();
            ASSERT_EVENTUALLY(router().location(), "/home");
            ASSERT_EVENTUALLY(server.socketCount("alice"), Ge(1));
            ASSERT_EQ(
                bob.post("/call/create", {{"target_user_id", server.userId("alice")}, {"call_type", "voice"}})
                    .code(),
                0);
        }
        ++calls;
        click("incomingCallAnswer");
        item("callPage");
        room().listener().remoteUserEnterRoom(server.userId("bob"));
        ASSERT_EVENTUALLY(call().state, CallState::connected);
        ASSERT_EQ(serverCall().status, devserver::Call::Status::accepted);
        if (hungUp) {
            server.faults().hold("POST /call/end");
            click("callControlEndButton");
            ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
            ASSERT_EVENTUALLY(call().state, CallState::idle);
        }
        std::optional<host::TerminationRequests> requests;
        if (terminated) {
            requests.emplace([this] { module().quit(); });
            ::kill(::getpid(), SIGTERM);
        } else {
            EXPECT_FALSE(window().close()) << "the window waits for the hang-up";
        }
        if (hungUp) {
            settle();
            EXPECT_TRUE(window().isVisible());
            server.faults().release();
        }
        ASSERT_EVENTUALLY(window().isVisible(), false);
        // The server had her hang-up before the window went, and told Bob.
        EXPECT_EQ(serverCall().status, devserver::Call::Status::ended);
        EXPECT_EQ(serverCall().endReason, "hangup");
        EXPECT_EQ(server.eventsFor("bob", "call_ended").size(), calls);
    }
}

TEST_F(CallJourney, AStartWhileTheProgramQuitsFromACallWaitsAndRunsOnceTheProfileIsLetGo)
{
    signInAndLetBobCall("voice");
    answerBobsCall();
    ASSERT_EVENTUALLY(call().state, CallState::connected);
    // The quit hangs up first, and the server is slow to hear it.
    server.faults().hold("POST /call/end");
    module().quit();
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);

    expectAStartDuringTheQuitToRunOnceTheProfileIsLetGo();
}

TEST_F(CallJourney, ASignOutHangsUpFirstAsTheEndButtonDoes)
{
    signInAndLetBobCall("voice");
    answerBobsCall();
    ASSERT_EVENTUALLY(call().state, CallState::connected);
    click("callMinimize");
    click("rail > Me");
    click("meMenu > Settings");
    wheel("settingsList", -20);
    click("Logout");
    click("Sign out");
    ASSERT_EVENTUALLY(router().location(), "/login");
    // The server had her hang-up before the sign-in page showed, and told Bob.
    EXPECT_EQ(serverCall().status, devserver::Call::Status::ended);
    EXPECT_EQ(serverCall().endReason, "hangup");
    EXPECT_EQ(server.eventsFor("bob", "call_ended").size(), 1);
    EXPECT_EVENTUALLY(RtcEngine::ownership().owner(), nullptr) << "her microphone is closed";
}

TEST_F(CallJourney, TheChatPlacesACallAndShowsItsRecordAsItEnded)
{
    server.as("alice").chatWith("bob");
    signIn("alice");
    openChat(server.user("bob").nickname);
    click("composerTools");
    click("Video Call");
    item("callPage");
    EXPECT_EVENTUALLY(textOf("callStatus"), "Calling…");
    screenshots("call-outgoing");

    bob.post("/call/reject", {{"call_id", serverCall().id}, {"reason", "busy"}});
    waitUntilGone("callPage");
    EXPECT_EVENTUALLY(call().state, CallState::idle);
    EXPECT_EVENTUALLY(shows("Call ended"), true) << "a declined call says what became of it";
    screenshot("call-declined");
    item("Video Call Busy");
}

} // namespace
} // namespace jorvex
