/*
 * Runs an RtcEngine against scripted rooms on a frozen clock and compares what it tells its
 * handler and asks of the room. The fixture's factory gives each engine a ScriptedRoom and notes a
 * raw pointer to it, so a test plays the server through the room's listener and reads the engine's
 * requests from the room's calls. Handler callbacks append short strings to one shared list, which
 * makes the order of events comparable. A typical test starts an engine, joins, lets queued work
 * run with settle() and then answers with enterRoom. Timeouts are reached by advancing the clock.
 */
#include "core/services/rtc/RtcEngine.h"
#include "support/Testing.h"
#include "support/rtc/ScriptedRoom.h"

namespace jorvex {
namespace {

class Engine : public Test {
protected:
    Engine()
    {
        Clock::freeze();
        // The factory is set for the whole process and captures this fixture, so the destructor
        // has to take it out again.
        RtcEngine::setBackendFactory([this](const QUrl&) -> std::unique_ptr<RoomBackend> {
            auto room = std::make_unique<ScriptedRoom>();
            // The pointer is noted before ownership passes to the engine, so it must not be used
            // once the engine has dropped its room. The list grows with each engine, which is why
            // tests that start several use back().
            rooms.push_back(room.get());
            return room;
        });
        handler->onJoinChannelSuccess = [this](const RtcConnection& connection, int elapsed) {
            heard << QString("joined %1 %2").arg(connection.channelId.value_or("-")).arg(elapsed);
        };
        handler->onUserJoined = [this](const RtcConnection&, const QString& uid, int) {
            heard << "user " + uid;
        };
        handler->onUserOffline = [this](const RtcConnection&, const QString& uid,
                                        UserOfflineReasonType reason) {
            heard << QString("offline %1 %2").arg(uid).arg(int(reason));
        };
        handler->onForcedExit = [this](const RtcConnection&, int reason) {
            heard << QString("forced %1").arg(reason);
        };
        handler->onLeaveChannel = [this](const RtcConnection&, const RtcStats&) { heard << "left"; };
        handler->onError = [this](int code, const QString& message) {
            heard << QString("error %1 %2").arg(code).arg(message);
        };
        handler->onConnectionStateChanged = [this](const RtcConnection&, ConnectionStateType state,
                                                   ConnectionChangedReasonType reason) {
            heard << QString("state %1 %2").arg(int(state)).arg(int(reason));
        };
        handler->onTokenPrivilegeWillExpire = [](const RtcConnection&, const QString&) {};
        handler->onRequestToken = [this](const RtcConnection&) { heard << "token"; };
    }

    ~Engine() override
    {
        // The engines are declared before `heard` and would outlive it if left to the members'
        // destruction. Clearing them here means that a callback on their way out still finds the
        // list, the factory and the frozen clock.
        engines.clear();
        RtcEngine::setBackendFactory({});
        Clock::reset();
    }

    /// A new engine, initialised to run on the media server.
    RtcEngine& started(const QString& appId = "jorvex-media")
    {
        // The reference is to the engine on the heap, not to the vector's slot, so it stays valid
        // when a later call makes the vector grow.
        auto& engine = *engines.emplace_back(createRtcEngine());
        engine.initialize({.appId = appId, .mediaServer = QUrl("ws://127.0.0.1:8188")});
        engine.registerEventHandler(handler);
        return engine;
    }

    Task<> join(RtcEngine& engine, const QString& userId = "u1")
    {
        // The room ID has spaces around it on purpose: the entry test expects the room to be given
        // "4101".
        return engine.joinChannel(
            " 4101 ", {.publishMicrophoneTrack = true, .rtcUserId = userId, .privateMapKey = "pin"},
            "token-1");
    }

    static QString failureOf(const Task<>& task)
    {
        // Queued work runs first, so "still running" means that the task waits for the room or the
        // clock. Only an RtcError becomes text; any other exception leaves this function and fails
        // the test.
        settle();
        if (!task.isDone())
            return "still running";
        try {
            task.result();
            return "none";
        } catch (const RtcError& error) {
            return error.text();
        }
    }

    std::vector<std::unique_ptr<RtcEngine>> engines;
    std::vector<ScriptedRoom*> rooms;
    RtcEventHandlerPtr handler = std::make_shared<RtcEngineEventHandler>();
    QStringList heard;
};

TEST_F(Engine, TheAppIdChoosesTheBackEndAndOnlyTheOwnOneCanStart)
{
    // Without a media server the ID decides: "777" and "0x1f" (read as 31) give the first
    // unavailable error, while "0", "-7" and "a1b2c3" give the second. With a media server even "
    // 777 " starts, and still reports 777 as its number. A blank ID fails in either part of the
    // code before a number is looked at here.
    const struct {
        QString appId;
        bool mediaServer;
        QString failure;
        qint64 number;
    } cases[] = {
        {" ", true, "RTC App ID is invalid", 0},
        {"777", false, "TRTC engine is unavailable", 777},
        {"0x1f", false, "TRTC engine is unavailable", 31},
        {"a1b2c3", false, "Agora RTC engine is unavailable", 0},
        {"0", false, "Agora RTC engine is unavailable", 0},
        {"-7", false, "Agora RTC engine is unavailable", -7},
        {"jorvex-media", true, "", 0},
        {" 777 ", true, "", 777},
    };
    for (const auto& [appId, mediaServer, failure, number] : cases) {
        auto engine = createRtcEngine();
        QString failed;
        try {
            engine->initialize(
                {.appId = appId, .mediaServer = mediaServer ? QUrl("ws://127.0.0.1:1") : QUrl()});
        } catch (const RtcError& error) {
            failed = error.text();
        }
        EXPECT_EQ(failed, failure) << appId.toStdString();
        // A blank ID leaves the engine unreleased, whereas an unavailable back end ends it for
        // good.
        EXPECT_EQ(engine->isReleased(), !failure.isEmpty() && failure != "RTC App ID is invalid")
            << appId.toStdString();
        if (failure != "RTC App ID is invalid")
            EXPECT_EQ(engine->sdkAppId(), number) << appId.toStdString();
        EXPECT_EQ(RtcEngine::ownership().owner() == engine.get(), failure.isEmpty()) << appId.toStdString();
        // Each case gives the slot back, or the next engine of the loop could not take it.
        await(engine->release());
        EXPECT_EQ(RtcEngine::ownership().owner(), nullptr);
    }
}

TEST_F(Engine, OneEngineAtATimeHoldsTheSlotUntilItsReleaseHasRun)
{
    auto& first = started();
    auto second = createRtcEngine();
    EXPECT_THROW(second->initialize({.appId = "x", .mediaServer = QUrl("ws://127.0.0.1:1")}), RtcError);
    EXPECT_TRUE(second->isReleased());

    // The release waits for the entry before it in the queue, and holds the slot until then.
    const auto joined = join(first);
    // The entry has to be under way before the release is asked for, so that the release finds it
    // waiting in the queue. The room never answers, so the entry can end only by being terminated.
    settle();
    const auto released = first.release();
    EXPECT_EQ(failureOf(joined), "TRTC session was terminated");
    await(released);
    EXPECT_EQ(RtcEngine::ownership().owner(), nullptr);
    EXPECT_TRUE(first.release().isDone()) << "a second release only returns the queue";
    EXPECT_NO_THROW(started());
}

TEST_F(Engine, AnEntryIsConfirmedByTheBackEndAndStartsTheMicrophone)
{
    auto& engine = started();
    const auto joined = join(engine);
    settle();
    ASSERT_EQ(rooms.size(), 1u);
    auto& room = *rooms.front();
    EXPECT_EQ(room.entered.roomId, "4101");
    EXPECT_EQ(room.entered.token, "token-1");
    EXPECT_EQ(room.entered.privateMapKey, "pin");
    EXPECT_EQ(heard, QStringList{"state 1 0"});
    // A positive argument reports a successful entry and comes back as the elapsed time in the
    // handler; the failure cases below use a negative one. The handler hears of the join before
    // the change to the connected state.
    room.listener().enterRoom(250);
    EXPECT_EQ(failureOf(joined), "none");
    EXPECT_EQ(heard, (QStringList{"state 1 0", "joined 4101 250", "state 2 1"}));
    // The join options publish the microphone, so audio is started and unmuted. Video was never
    // enabled, so it is muted and its preview stopped.
    EXPECT_THAT(room.calls, ElementsAre("enter", "startAudio", "muteAudio 0", "muteVideo 1", "stopPreview"));

    room.listener().remoteUserEnterRoom("u2");
    room.listener().remoteUserLeaveRoom("u2", 1);
    room.listener().connectionLost();
    room.listener().tryToReconnect();
    room.listener().connectionRecovery();
    room.listener().requestToken();
    // The first three events belong to the entry checked above, so the comparison starts at the
    // fourth.
    EXPECT_THAT(heard.mid(3),
                ElementsAre("user u2", "offline u2 1", "state 0 2", "state 3 2", "state 2 1", "token"));
}

TEST_F(Engine, AFailedEntrySaysWhatTheBackEndReported)
{
    const struct {
        std::optional<std::pair<int, QString>> error;
        QString failure;
    } cases[] = {
        {std::nullopt, "TRTC enterRoom failed with result -403"},
        {std::pair(-433, QString(" Unauthorized ")),
         "TRTC enterRoom failed with result -403: code=-433 Unauthorized"},
        {std::pair(-433, QString("  ")), "TRTC enterRoom failed with result -403: code=-433"},
    };
    for (const auto& [error, failure] : cases) {
        auto& engine = started();
        const auto joined = join(engine);
        settle();
        // The error arrives before the failed entry and is kept to complete its message. The text
        // is trimmed, so " Unauthorized " loses its spaces and a blank one leaves just
        // "code=-433".
        if (error)
            rooms.back()->listener().error(error->first, error->second);
        rooms.back()->listener().enterRoom(-403);
        EXPECT_EQ(failureOf(joined), failure);
        EXPECT_EQ(heard.last(), "state 4 4");
        EXPECT_FALSE(engine.isJoined());
        await(engine.release());
    }
}

TEST_F(Engine, AnEntryThatTakesTooLongIsAbandonedAndItsLateSuccessIgnored)
{
    auto& engine = started();
    const auto joined = join(engine);
    settle();
    // The limit is 20 seconds: at 19 the entry still runs, and one second more abandons it and
    // sends "exit" to the room.
    Clock::advance(19s);
    EXPECT_EQ(failureOf(joined), "still running");
    Clock::advance(1s);
    EXPECT_EQ(failureOf(joined), "TRTC enterRoom timed out");
    auto& room = *rooms.front();
    EXPECT_EQ(room.calls.last(), "exit");

    heard.clear();
    room.listener().enterRoom(21000);
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_EQ(room.calls.last(), "exit") << "a room entered after all is left again";
    EXPECT_FALSE(engine.isJoined());
}

TEST_F(Engine, LeavingEndsTheEngineAndStopsTheDevicesAtOnce)
{
    auto& engine = started();
    // A blank user ID fails this one join and leaves the engine usable, as the next join shows.
    EXPECT_EQ(failureOf(join(engine, " ")), "TRTC user ID is missing");
    const auto joined = join(engine);
    settle();
    auto& room = *rooms.front();
    room.listener().enterRoom(10);
    settle();
    room.calls.clear();

    const auto left = engine.leaveChannel();
    // This is checked before settle(), so the four device calls must come from leaveChannel()
    // itself. The exit is queued and shows up only after the queue has run.
    EXPECT_THAT(room.calls.mid(0, 4), ElementsAre("muteAudio 1", "stopAudio", "muteVideo 1", "stopPreview"));
    settle();
    EXPECT_EQ(room.calls.last(), "exit");
    room.listener().exitRoom(0);
    EXPECT_EQ(failureOf(left), "none");
    EXPECT_THAT(heard.mid(heard.size() - 2), ElementsAre("left", "state 0 3"));

    EXPECT_EQ(failureOf(join(engine)), "RTC engine is released");
    engine.muteLocalAudioStream(true);
    engine.muteLocalAudioStream(false);
    EXPECT_TRUE(engine.isLocalAudioMuted()) << "muting still counts once terminating, unmuting does not";
    EXPECT_EQ(failureOf(engine.setCallCameraEnabled(true)), "No active call");
}

TEST_F(Engine, AnExitThatIsNeverConfirmedEndsTheLeaveAfterFiveSeconds)
{
    auto& engine = started();
    join(engine);
    settle();
    rooms.front()->listener().enterRoom(10);
    const auto left = engine.leaveChannel();
    settle();
    // exitRoom is never reported here, so nothing but the timer can end the leave: 4.9 seconds are
    // too few, and 0.1 more make the five.
    Clock::advance(4900ms);
    EXPECT_EQ(failureOf(left), "still running");
    Clock::advance(100ms);
    EXPECT_EQ(failureOf(left), "none");
}

TEST_F(Engine, RemovalOrAnEndedRoomForcesTheEngineOut)
{
    // An exitRoom that nobody asked for, with reason 1 or 2, is passed on as a forced exit, unlike
    // the 0 that confirms a leave above.
    for (const int reason : {1, 2}) {
        auto& engine = started();
        join(engine);
        settle();
        rooms.back()->listener().enterRoom(10);
        rooms.back()->calls.clear();
        rooms.back()->listener().exitRoom(reason);
        EXPECT_EQ(heard.last(), QString("forced %1").arg(reason));
        EXPECT_TRUE(engine.isTerminating());
        EXPECT_TRUE(rooms.back()->calls.contains("stopAudio"));
        await(engine.release());
    }
}

TEST_F(Engine, ARenewalSwapsTheTokenAndTimesOutBehindASlowEntry)
{
    auto& engine = started();
    const auto joined = join(engine);
    // Both calls share the queue, so the renewal waits behind the entry. Its caller gives up at 15
    // seconds; the entry times out at 15 + 5 = 20, and only then does the renewal's step reach the
    // room, with both values trimmed.
    const auto renewed = engine.renewCredentials(" pin-2 ", " token-2 ");
    settle();
    Clock::advance(15s);
    settle();
    EXPECT_TRUE(renewed.isDone());
    EXPECT_THROW(renewed.result(), RtcCredentialRenewalTimeoutException);
    EXPECT_FALSE(rooms.front()->calls.contains("renew token-2 pin-2")) << "its step has not even started";
    Clock::advance(5s);
    EXPECT_EQ(failureOf(joined), "TRTC enterRoom timed out");
    EXPECT_TRUE(rooms.front()->calls.contains("renew token-2 pin-2")) << "the step itself runs on";

    // The old engine must be released before a new one can start, so the lambda does both in order
    // and yields the reference.
    auto& again = [&]() -> RtcEngine& {
        await(engine.release());
        return started();
    }();
    join(again);
    settle();
    rooms.back()->listener().enterRoom(10);
    settle();
    await(again.renewCredentials("", "token-3"));
    EXPECT_EQ(again.credential(), "token-3");
    EXPECT_FALSE(heard.contains("left")) << "renewing does not leave the room";
}

TEST_F(Engine, AHandlerIsToldOnceAndViewsFollowTheCamera)
{
    auto& engine = started();
    // started() has registered this handler already; the second registration must not make it hear
    // "joined" twice.
    engine.registerEventHandler(handler);
    engine.enableVideo();
    engine.bindLocalView(7);
    join(engine);
    settle();
    auto& room = *rooms.front();
    EXPECT_TRUE(room.entered.video);
    room.listener().enterRoom(10);
    EXPECT_EQ(heard.count("joined 4101 10"), 1);

    room.calls.clear();
    // The view was bound while the camera was off, so nothing was shown then. Unmuting starts the
    // preview on view 7 before video is sent.
    engine.muteLocalVideoStream(false);
    EXPECT_THAT(room.calls, ElementsAre("preview 7", "muteVideo 0"));
    engine.unbindLocalView(8);
    EXPECT_EQ(room.calls.last(), "muteVideo 0") << "another view's id changes nothing";
    engine.unbindLocalView(7);
    EXPECT_EQ(room.calls.last(), "preview none") << "the camera goes on sending without a picture";
    EXPECT_EQ(engine.localViewId(), std::nullopt);
    engine.bindRemoteView("u2", 9);
    EXPECT_EQ(room.calls.last(), "remote u2 9");

    engine.unregisterEventHandler(handler);
    room.listener().remoteUserEnterRoom("u3");
    EXPECT_FALSE(heard.contains("user u3"));
}

TEST(CallAudioRouteWriteQueue, DrainingReturnsAtOnceAndStalesEarlierWrites)
{
    // Both calls raise the generation by one, which gives 2, and with no writes queued there is
    // nothing for the drain to wait for.
    CallAudioRouteWriteQueue queue;
    queue.invalidate();
    const auto drained = queue.invalidateAndDrain();
    settle();
    EXPECT_TRUE(drained.isDone());
    EXPECT_EQ(queue.generation(), 2);
}

} // namespace
} // namespace jorvex
