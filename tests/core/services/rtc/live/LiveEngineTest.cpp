#include "HookTracer.h"
#include "LiveRoom.h"
#include "SizeNegotiation.h"
#include "core/services/rtc/MediaStack.h"
#include "support/rtc/MediaServerProcess.h"
#include "support/rtc/PeerInput.h"
#include "support/rtc/ServedRooms.h"
#include "support/rtc/SignallingProbe.h"
#include "tools/devserver/MediaRooms.h"

#include <QProcessEnvironment>
#include <QThread>

#include <iostream>

namespace jorvex {
namespace {

using devserver::MediaRooms;

constexpr quint64 room = 7001;

/// Runs a command and tells whether it succeeded.
bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished() && process.exitCode() == 0;
}

/// How many of the media's own pipelines, a peer's or the devices', have been stopped on the event loop since
/// the first call; stopping one takes tens of milliseconds, which the window would stand still for.
int pipelinesStoppedOnTheEventLoop()
{
    static std::atomic<int> stopped = 0;
    static const bool hooked = [] {
        const auto stopping = +[](GObject*, GstClockTime, GstElement* element, GstStateChange change) {
            if (change != GST_STATE_CHANGE_READY_TO_NULL || !GST_IS_PIPELINE(element) ||
                QThread::currentThread() != QCoreApplication::instance()->thread())
                return;
            const QByteArray name = GST_OBJECT_NAME(element);
            if (name.startsWith("peer-") || name.startsWith("call-"))
                ++stopped;
        };
        gst_tracing_register_hook(hookTracer(), "element-change-state-pre", G_CALLBACK(stopping));
        return true;
    }();
    Q_UNUSED(hooked);
    return stopped;
}

class LiveEngine : public Test {
protected:
    LiveEngine()
    {
        serveRooms(rooms, media);
        std::optional<bool> opened;
        rooms.openRoom(room, [&](bool ok) { opened = ok; });
        waitUntil([&] { return opened.has_value(); }, 10s);
        // This process is alice, who sends a tone of 440 Hz and plays into the sound server's speaker; bob
        // sends 660 Hz and has a speaker of his own.
        qputenv("JORVEX_MICROPHONE", "tone:440");
        qputenv("JORVEX_SPEAKER", "speaker");
        qputenv("JORVEX_CAMERA", "pattern:smpte");
        run("pactl", {"load-module", "module-null-sink", "sink_name=bob_speaker"});
        QObject::connect(&peer, &QProcess::readyReadStandardOutput, [this] {
            while (peer.canReadLine())
                bobSaid << QString::fromUtf8(peer.readLine()).trimmed();
        });
    }

    ~LiveEngine() override
    {
        if (peer.state() != QProcess::NotRunning) {
            peer.closeWriteChannel();
            if (!peer.waitForFinished(5000))
                peer.kill();
        }
    }

    RoomPass pass(QDateTime expiry = QDateTime::currentDateTimeUtc().addSecs(600))
    {
        return {media.url(), QString::number(room), rooms.roomPin(room), rooms.mintToken(expiry)};
    }

    /// Bob, in a process of his own, who reports what he hears and sees on his standard output.
    void startBob(bool video = true)
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        const auto bobPass = pass();
        environment.insert("JORVEX_RTC_PEER", bobPass.server.toString());
        environment.insert("JORVEX_RTC_PEER_ROOM", bobPass.room);
        environment.insert("JORVEX_RTC_PEER_PIN", bobPass.pin);
        environment.insert("JORVEX_RTC_PEER_TOKEN", bobPass.token);
        environment.insert("JORVEX_RTC_PEER_VIDEO", video ? "1" : "0");
        environment.insert("JORVEX_MICROPHONE", "tone:660");
        environment.insert("JORVEX_SPEAKER", "bob_speaker");
        environment.insert("JORVEX_CAMERA", "pattern:ball");
        peer.setProcessEnvironment(environment);
        peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        peer.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=RtcPeerProcess.Serve"});
    }

    /// Starts Bob and waits for his entry, which follows his process's start and may take all of the
    /// engine's own limit.
    AssertionResult bobEnters(bool video = true)
    {
        const auto before = bobSaid.size();
        startBob(video);
        const auto joined = [&] {
            return std::ranges::any_of(bobSaid.mid(before),
                                       [](const QString& line) { return line.startsWith("joined"); });
        };
        if (waitUntil(joined, 20s + entryWait))
            return AssertionSuccess();
        return AssertionFailure() << "Bob is not in: " << bobSaid.join(" | ").toStdString();
    }

    bool bobSays(const QString& prefix) const
    {
        return std::any_of(bobSaid.begin(), bobSaid.end(),
                           [&](const QString& line) { return line.startsWith(prefix); });
    }

    MediaServerProcess media;
    MediaRooms rooms;
    QProcess peer;
    QStringList bobSaid;
};

TEST_F(LiveEngine, TwoClientsHearAndSeeEachOther)
{
    const auto stoppedBefore = pipelinesStoppedOnTheEventLoop();
    LiveParticipant alice("alice");
    alice.watchRemote("bob");
    alice.enter(pass(), true);
    EXPECT_TRUE(alice.heard("joined"));
    ASSERT_TRUE(bobEnters());

    EXPECT_EVENTUALLY(alice.heard("user bob"), true);
    EXPECT_EVENTUALLY(alice.heard("video bob on"), true);
    // Bob hears of Alice, who was there first, only once his own entry has succeeded: a call is connected
    // when the other party is there, and his own media is not up before.
    ASSERT_EVENTUALLY(bobSays("user alice"), true);
    const auto position = [&](const QString& prefix) {
        return std::ranges::find_if(bobSaid, [&](const QString& line) { return line.startsWith(prefix); }) -
               bobSaid.begin();
    };
    EXPECT_LT(position("joined"), position("user alice")) << bobSaid.join(" | ").toStdString();
    EXPECT_LT(position("joined"), position("video alice")) << bobSaid.join(" | ").toStdString();
    ASSERT_EVENTUALLY(pictureKind(alice.lastRemotePicture()), "ball");
    EXPECT_EVENTUALLY(bobSays("picture smpte"), true) << bobSaid.join(" | ").toStdString();
    EXPECT_EQ(alice.lastRemotePicture().size(), QSize(640, 360));

    // The jitter buffers settle within a moment of the first packets.
    std::vector<Heard> aliceHeard;
    std::vector<Heard> bobHeard;
    EXPECT_TRUE(
        waitUntil([&] { return std::abs(aliceHeard.emplace_back(listenTo("speaker")).frequency - 660) < 6; },
                  soundWait))
        << aliceHeard.back().frequency;
    EXPECT_TRUE(waitUntil(
        [&] { return std::abs(bobHeard.emplace_back(listenTo("bob_speaker")).frequency - 440) < 6; },
        soundWait))
        << bobHeard.back().frequency;
    EXPECT_GT(aliceHeard.back().rms, 300);
    EXPECT_GT(bobHeard.back().rms, 300);

    // Everything that the media server offered came from the loopback network of this test.
    const auto log = media.log();
    static const QRegularExpression address(R"(\b(\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3})\b)");
    for (const auto& match : address.globalMatch(log)) {
        const auto ip = match.captured(1);
        EXPECT_TRUE(ip.startsWith("127.") || ip == "0.0.0.0") << ip.toStdString();
    }

    // Bob leaves, and what received him goes, as Alice herself does then: off the event loop.
    peer.closeWriteChannel();
    EXPECT_EVENTUALLY(alice.heard("offline bob"), true);
    await(alice.engine().leaveChannel());
    await(alice.engine().release());
    EXPECT_TRUE(alice.heard("state disconnected"));
    EXPECT_TRUE(waitUntil([] { return pendingTeardowns() == 0; }));
    EXPECT_EQ(pipelinesStoppedOnTheEventLoop(), stoppedBefore);
}

TEST_F(LiveEngine, AViewResizedWhileItsPicturesTakeTheirLastSizeGoesOnShowingAndPlaying)
{
    LiveParticipant alice("alice");
    alice.watchRemote("bob", {320, 180});
    alice.enter(pass(), false);
    ASSERT_TRUE(bobEnters());
    ASSERT_EVENTUALLY(alice.lastRemotePicture().size(), QSize(320, 180));

    // The view is resized again at the very moment at which the pictures settle on its last size, as the
    // tiles of a grid that lays itself out anew are, several times in a row.
    SizeNegotiation negotiation;
    negotiation.arm([&] { alice.watchRemote("bob", {240, 136}); });
    alice.watchRemote("bob", {160, 90});
    ASSERT_EVENTUALLY(negotiation.ran(), true);
    EXPECT_EVENTUALLY(alice.lastRemotePicture().size(), QSize(240, 136));
    EXPECT_EVENTUALLY(pictureKind(alice.lastRemotePicture()), "ball");
    EXPECT_TRUE(waitUntil([] { return std::abs(listenTo("speaker").frequency - 660) < 6; }, soundWait))
        << "the sound of the same connection goes on";
    EXPECT_TRUE(alice.events().filter("error").isEmpty()) << alice.events().join(" | ").toStdString();

    peer.closeWriteChannel();
    await(alice.engine().leaveChannel());
    await(alice.engine().release());
}

/// How many recordings the sound server is giving to clients.
int openRecordings()
{
    QProcess pactl;
    pactl.start("pactl", {"list", "short", "source-outputs"});
    pactl.waitForFinished();
    // The sound server's own recordings (the test microphone is the monitor of a sink) belong to no client.
    const auto lines = QString::fromUtf8(pactl.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return int(
        std::ranges::count_if(lines, [](const QString& line) { return line.section('\t', 2, 2) != "-"; }));
}

TEST_F(LiveEngine, AnEntryThatTheMediaServerRefusesFailsAndLeavesNothingOpen)
{
    qputenv("JORVEX_MICROPHONE", "microphone");
    const auto expired = [&] { return pass(QDateTime::currentDateTimeUtc().addSecs(-10)); };
    const auto wrongPin = [&] {
        auto refused = pass();
        refused.pin = "guessed";
        return refused;
    };
    const auto nobodyListens = [&] {
        auto away = pass();
        away.server = QUrl("ws://127.0.0.1:1");
        return away;
    };
    const struct {
        const char* name;
        std::function<RoomPass()> pass;
        QString failure;
    } cases[] = {
        {"an expired token", expired, "TRTC enterRoom failed with result -403: code=-403"},
        {"a wrong pin", wrongPin, "TRTC enterRoom failed with result -433: code=-433"},
        {"no media server", nobodyListens, "TRTC enterRoom failed with result -1: code=-1 The media server"},
    };
    for (const auto& [name, makePass, failure] : cases) {
        LiveParticipant alice("alice");
        const auto joined = alice.join(makePass(), true);
        ASSERT_TRUE(waitUntil([&] { return joined.isDone(); }, 25s)) << name;
        try {
            joined.result();
            ADD_FAILURE() << name << " was let in";
        } catch (const RtcError& error) {
            EXPECT_THAT(error.text().toStdString(), StartsWith(failure.toStdString())) << name;
        }
        EXPECT_TRUE(alice.heard("state failed")) << name;
        EXPECT_FALSE(alice.engine().isJoined()) << name;
        EXPECT_EQ(openRecordings(), 0) << name;
        await(alice.engine().release());
    }
}

TEST_F(LiveEngine, ADeviceThatCannotBeOpenedIsReportedAndTheCallGoesOn)
{
    const struct {
        const char* variable;
        const char* device;
        QString error;
    } cases[] = {
        {"JORVEX_MICROPHONE", "no-such-microphone", "error -1001 The microphone cannot be used"},
        {"JORVEX_CAMERA", "/dev/no-such-camera", "error -1002 The camera cannot be used"},
    };
    for (const auto& [variable, device, error] : cases) {
        qputenv("JORVEX_MICROPHONE", "microphone");
        qputenv("JORVEX_CAMERA", "pattern:smpte");
        qputenv(variable, device);
        LiveParticipant alice("alice");
        alice.enter(pass(), true);
        EXPECT_EVENTUALLY(alice.heard(error), true) << device;
        EXPECT_TRUE(alice.engine().isJoined()) << device;
        // The debug log names the element that stopped, for what the interface's words leave out.
        const auto element = QString(variable) == "JORVEX_MICROPHONE" ? ":microphone - " : ":camera - ";
        EXPECT_FALSE(loggedLines().filter("[Rtc] Stream error in ").filter(element).isEmpty())
            << loggedLines().join('\n').right(3000).toStdString();
        if (QString(variable) == "JORVEX_MICROPHONE")
            EXPECT_EQ(openRecordings(), 0);
        await(alice.engine().leaveChannel());
        await(alice.engine().release());
    }
}

TEST_F(LiveEngine, WithNoSoundServerTheSpeakerAndMicrophoneAreToldAndThePicturesStillGoBothWays)
{
    // Alice's own process reaches no sound server; Bob's does.
    const struct SoundServer {
        QByteArray address = qgetenv("PULSE_SERVER");
        SoundServer() { qputenv("PULSE_SERVER", "unix:/nonexistent"); }
        ~SoundServer() { qputenv("PULSE_SERVER", address); }
    } nowhere;
    qputenv("JORVEX_MICROPHONE", "");
    qputenv("JORVEX_SPEAKER", "");
    LiveParticipant alice("alice");
    alice.watchRemote("bob");
    alice.enter(pass(), true);
    ASSERT_TRUE(bobEnters());
    EXPECT_EVENTUALLY(
        alice.heard(QString("error %1 The speaker cannot be used").arg(roomErrors::speakerFailed)), true)
        << alice.events().join(" | ").toStdString();
    EXPECT_EVENTUALLY(
        alice.heard(QString("error %1 The microphone cannot be used").arg(roomErrors::microphoneFailed)),
        true)
        << alice.events().join(" | ").toStdString();
    EXPECT_EVENTUALLY(pictureKind(alice.lastRemotePicture()), "ball") << "she sees Bob";
    EXPECT_EVENTUALLY(bobSays("picture smpte"), true) << "he sees her: " << bobSaid.join(" | ").toStdString();
    EXPECT_TRUE(alice.engine().isJoined());
    peer.closeWriteChannel();
    await(alice.engine().leaveChannel());
    await(alice.engine().release());
}

TEST_F(LiveEngine, AnAnswerThatCannotBeUsedFailsTheEntryAtOnceAndSaysSo)
{
    // A room whose codecs the client does not send answers its offer with nothing that it can use.
    SignallingProbe admin(media.url(), rooms.mintToken(QDateTime::currentDateTimeUtc().addSecs(600)));
    ASSERT_EQ(admin.createSession()["janus"], "success");
    ASSERT_EQ(admin.attach()["janus"], "success");
    const auto created = admin.message({{"request", "create"},
                                        {"room", 7002},
                                        {"admin_key", QString::fromUtf8(media.roomKey())},
                                        {"audiocodec", "pcmu"},
                                        {"videocodec", "h264"}});
    ASSERT_EQ(created["plugindata"]["data"]["videoroom"], "created")
        << created["plugindata"].toString().toStdString();

    LiveParticipant alice("alice");
    auto roomPass = pass();
    roomPass.room = "7002";
    roomPass.pin.clear();
    // The answer ends the entry, not the entry's own limit, which is what waiting for ICE would run into.
    EXPECT_THAT(
        [&] { alice.enter(roomPass, true); },
        ThrowsMessage<RtcError>(StartsWith(
            QString("TRTC enterRoom failed with result %1").arg(roomErrors::answerUnusable).toStdString())))
        << "not once ICE gives up";
    EXPECT_TRUE(alice.heard(
        QString("error %1 The media server's answer cannot be used").arg(roomErrors::answerUnusable)))
        << alice.events().join(" | ").toStdString();
    EXPECT_FALSE(alice.heard("error -1 ")) << "the media server was reached";
    await(alice.engine().release());
}

TEST_F(LiveEngine, LeavingClosesTheMicrophoneAtOnce)
{
    qputenv("JORVEX_MICROPHONE", "microphone");
    LiveParticipant alice("alice");
    alice.enter(pass(), true);
    EXPECT_EVENTUALLY(openRecordings(), 1);
    const auto left = alice.engine().leaveChannel();
    EXPECT_EQ(openRecordings(), 0) << "the microphone goes before the goodbye is answered";
    await(left);
    await(alice.engine().release());
    EXPECT_TRUE(alice.heard("state disconnected"));
}

TEST_F(LiveEngine, ReleasingDuringTheEntryReportsNothingLate)
{
    LiveParticipant alice("alice");
    const auto joined = alice.join(pass(), true);
    const auto released = alice.engine().release();
    EXPECT_THROW(await(joined), RtcError);
    await(released);
    // Whatever the media server still answers finds no engine to tell.
    waitUntil([] { return false; }, 1500ms);
    EXPECT_FALSE(alice.heard("joined"));
    EXPECT_TRUE(alice.engine().isReleased());

    LiveParticipant again("alice");
    again.enter(pass(), false);
    EXPECT_TRUE(again.heard("joined")) << "the slot was freed";
    await(again.engine().leaveChannel());
    await(again.engine().release());
}

TEST_F(LiveEngine, APeerThatIsRemovedOrWhoseRoomEndsIsForcedOut)
{
    LiveParticipant alice("alice");
    alice.enter(pass(), false);
    rooms.removeParticipant(room, "alice");
    EXPECT_EVENTUALLY(alice.heard("forced 1"), true);
    EXPECT_TRUE(alice.engine().isTerminating());
    EXPECT_THROW(await(alice.engine().joinChannel(QString::number(room), {.rtcUserId = "alice"}, "x")),
                 RtcError);
    await(alice.engine().release());

    LiveParticipant again("alice");
    again.enter(pass(), false);
    rooms.closeRoom(room);
    EXPECT_EVENTUALLY(again.heard("forced 2"), true);
    await(again.engine().release());
}

TEST_F(LiveEngine, AHostsMuteHoldsAtTheMediaServerAndOutlastsAReentry)
{
    const auto hearsAlice = [] { return std::abs(listenTo("bob_speaker").frequency - 440) < 6; };
    const auto silent = [] { return listenTo("bob_speaker").rms < 50; };
    ASSERT_TRUE(bobEnters(false));
    {
        LiveParticipant alice("alice");
        alice.enter(pass(), false);
        ASSERT_TRUE(waitUntil(hearsAlice, soundWait));
        // Alice's client goes on sending: the media server drops it.
        rooms.moderateParticipant(room, "alice", true, false);
        EXPECT_TRUE(waitUntil(silent, soundWait));
        EXPECT_FALSE(alice.engine().isLocalAudioMuted());
        await(alice.engine().leaveChannel());
        await(alice.engine().release());
    }
    // A new publisher of hers is held to the mute as soon as the media server lists it.
    LiveParticipant again("alice");
    again.enter(pass(), false);
    ASSERT_EVENTUALLY(bobSaid.filter("user alice").size(), 2);
    EXPECT_TRUE(waitUntil(silent, soundWait));
    EXPECT_TRUE(silent());
    EXPECT_TRUE(silent());
    EXPECT_EQ(rooms.moderation(room, "alice"), QStringList{"audio"});

    rooms.moderateParticipant(room, "alice", false, false);
    EXPECT_TRUE(waitUntil(hearsAlice, soundWait));
    EXPECT_TRUE(rooms.moderation(room, "alice").isEmpty());

    // A renewed pin keeps out whoever holds the old one; those inside stay.
    const auto old = pass();
    rooms.renewPin(room);
    EXPECT_NE(rooms.roomPin(room), old.pin);
    SignallingProbe probe(media.url(), old.token);
    probe.createSession();
    probe.attach();
    const auto refusal = [&] {
        const QJsonObject reply = probe.message({{"request", "join"},
                                                 {"ptype", "publisher"},
                                                 {"room", qint64(room)},
                                                 {"pin", old.pin},
                                                 {"display", "mallory"}});
        return reply["plugindata"].toObject()["data"].toObject()["error_code"].toInt();
    };
    EXPECT_EVENTUALLY(refusal(), 433);
    // A second of sound on a loaded machine can lose a few samples; she stays if she is heard again.
    EXPECT_TRUE(waitUntil(hearsAlice, soundWait));
    await(again.engine().leaveChannel());
    await(again.engine().release());
}

TEST_F(LiveEngine, WhoComesInAfterThePinChangedIsReceivedWithFreshCredentialsOrElseTold)
{
    LiveParticipant alice("alice");
    alice.watchRemote("bob");
    alice.enter(pass(), true);
    const auto requests = [&] { return alice.events().filter("token").size(); };
    const auto unreceived = [&] {
        return alice.events().filter(QString("error %1 ").arg(roomErrors::subscriptionFailed)).size();
    };

    // Someone's seat was vacated, and the room's pin renewed with it; Bob comes in with the new one.
    rooms.renewPin(room);
    ASSERT_TRUE(bobEnters());
    ASSERT_EVENTUALLY(requests(), 1) << alice.events().join(" | ").toStdString();
    EXPECT_EQ(unreceived(), 0) << "nothing is told while fresh credentials may mend it";
    await(alice.engine().renewCredentials(rooms.roomPin(room), pass().token));
    EXPECT_EVENTUALLY(pictureKind(alice.lastRemotePicture()), "ball");
    EXPECT_TRUE(waitUntil([] { return std::abs(listenTo("speaker").frequency - 660) < 6; }, soundWait));
    EXPECT_EQ(unreceived(), 0);

    // He comes in again after another renewal, and what comes back still holds the pin of before: he is
    // tried once more with it, and then told of as not received.
    const auto stale = rooms.roomPin(room);
    peer.closeWriteChannel();
    peer.waitForFinished();
    EXPECT_EVENTUALLY(alice.heard("offline bob"), true);
    rooms.renewPin(room);
    ASSERT_TRUE(bobEnters());
    ASSERT_EVENTUALLY(requests(), 2) << alice.events().join(" | ").toStdString();
    await(alice.engine().renewCredentials(stale, pass().token));
    EXPECT_EVENTUALLY(unreceived(), 1) << alice.events().join(" | ").toStdString();
    EXPECT_EQ(requests(), 2) << "a feed is asked for fresh credentials once";
    await(alice.engine().leaveChannel());
    await(alice.engine().release());
}

TEST_F(LiveEngine, CameraOffAndALostMediaServerShowAtThePeer)
{
    LiveParticipant alice("alice");
    alice.watchRemote("bob");
    alice.enter(pass(), true);
    ASSERT_TRUE(bobEnters());
    ASSERT_EVENTUALLY(bobSays("video alice on"), true);
    ASSERT_EVENTUALLY(pictureKind(alice.lastRemotePicture()), "ball");

    await(alice.engine().setCallCameraEnabled(false));
    EXPECT_EVENTUALLY(bobSays("video alice off"), true);
    await(alice.engine().setCallCameraEnabled(true));
    EXPECT_EVENTUALLY(bobSays("video alice on"), true) << bobSaid.join(" | ").toStdString();

    media.kill();
    EXPECT_EVENTUALLY(alice.heard("state reconnecting"), true);
    EXPECT_EVENTUALLY(bobSays("state reconnecting"), true);
    media.restart();
    const auto beforeRecovery = alice.events().size();
    EXPECT_EVENTUALLY(alice.events().mid(beforeRecovery).contains("state connected"), true);
    EXPECT_EVENTUALLY(bobSaid.count("state connected"), 2);
    EXPECT_EVENTUALLY(listenTo("speaker").frequency, DoubleNear(660, 6));
}

TEST_F(LiveEngine, SwitchingTheCameraSendsTheNextOneAndComesBackRound)
{
    // Two cameras, as the system would list them; the first one opens.
    qputenv("JORVEX_CAMERA", "pattern:smpte,pattern:ball");
    LiveParticipant alice("alice");
    alice.enter(pass(), true);
    ASSERT_TRUE(bobEnters());
    ASSERT_EVENTUALLY(bobSays("picture smpte"), true) << bobSaid.join(" | ").toStdString();

    alice.engine().switchCamera();
    EXPECT_EVENTUALLY(bobSaid.filter(QRegularExpression("^picture ")).last(), "picture ball")
        << bobSaid.join(" | ").toStdString();
    // Turned off and on again, the camera is still the one chosen last.
    alice.engine().muteLocalVideoStream(true);
    alice.engine().muteLocalVideoStream(false);
    alice.engine().switchCamera();
    EXPECT_EVENTUALLY(bobSaid.filter(QRegularExpression("^picture ")).last(), "picture smpte")
        << bobSaid.join(" | ").toStdString();
    EXPECT_FALSE(alice.heard("error")) << alice.events().join(" | ").toStdString();
}

TEST_F(LiveEngine, WhoLeftWhileTheMediaServerWasDownIsGoneOnceItIsBack)
{
    LiveParticipant alice("alice");
    alice.enter(pass(), false);
    ASSERT_TRUE(bobEnters(false));
    ASSERT_EVENTUALLY(alice.heard("user bob"), true);
    ASSERT_EVENTUALLY(bobSays("user alice"), true);

    media.kill();
    ASSERT_EVENTUALLY(alice.heard("state reconnecting"), true);
    peer.closeWriteChannel();
    ASSERT_TRUE(peer.waitForFinished(10000));
    EXPECT_FALSE(alice.heard("offline bob")) << "nobody could tell yet";
    const auto before = alice.events().size();
    media.restart();
    ASSERT_EVENTUALLY(alice.events().mid(before).contains("state connected"), true);
    EXPECT_EVENTUALLY(alice.heard("offline bob"), true) << alice.events().join(" | ").toStdString();
    await(alice.engine().leaveChannel());
    await(alice.engine().release());
}

TEST_F(LiveEngine, AMediaServerThatStopsAnsweringIsNoticedByItsSilence)
{
    LiveParticipant alice("alice");
    alice.enter(pass(), false);
    const auto frozeAt = Clock::elapsed();
    media.freeze();
    ASSERT_EVENTUALLY(alice.heard("state reconnecting"), true);
    EXPECT_LT(Clock::elapsed() - frozeAt, 6s) << "a ping goes every two seconds and waits two more";
    const auto before = alice.events().size();
    media.thaw();
    EXPECT_EVENTUALLY(alice.events().mid(before).contains("state connected"), true);
    await(alice.engine().leaveChannel());
    await(alice.engine().release());
}

TEST_F(LiveEngine, ARoomShowsWhoIsInItAndOnlyTheVideoThatAViewShowsAtItsSize)
{
    LiveParticipant alice("alice");
    alice.enter(pass(), true, true);
    ASSERT_TRUE(bobEnters());
    const auto bob = [&]() -> std::optional<RtcParticipant> {
        for (const auto& participant : alice.engine().participants())
            if (participant.rtcUserId == "bob")
                return participant;
        return std::nullopt;
    };
    ASSERT_EVENTUALLY(bob() && bob()->video && bob()->audio, true);
    EXPECT_EQ(alice.engine().participants().size(), 1u) << "never the own feed";
    EXPECT_GT(bob()->feed, 0);

    // Bob is received, his sound at least: then his video is held back until a view asks for it, at its
    // size.
    ASSERT_TRUE(waitUntil([&] { return std::abs(listenTo("speaker").frequency - 660) < 6; }, soundWait));
    alice.watchFeed(bob()->feed, QSize(160, 90));
    ASSERT_EVENTUALLY(pictureKind(alice.lastRemotePicture()), "ball");
    EXPECT_EVENTUALLY(alice.lastRemotePicture().size(), QSize(160, 90));
    alice.watchFeed(bob()->feed, QSize(320, 180));
    EXPECT_EVENTUALLY(alice.lastRemotePicture().size(), QSize(320, 180));

    peer.closeWriteChannel();
    EXPECT_EVENTUALLY(alice.engine().participants().empty(), true);
    await(alice.engine().leaveChannel());
    await(alice.engine().release());
}

/// Bob's side of the tests above; it does nothing unless a test starts it.
TEST(RtcPeerProcess, Serve)
{
    const auto server = qEnvironmentVariable("JORVEX_RTC_PEER");
    if (server.isEmpty())
        GTEST_SKIP() << "runs only as another test's peer";
    LiveParticipant bob("bob");
    bob.watchRemote("alice");
    const auto joined =
        bob.join({QUrl(server), qEnvironmentVariable("JORVEX_RTC_PEER_ROOM"),
                  qEnvironmentVariable("JORVEX_RTC_PEER_PIN"), qEnvironmentVariable("JORVEX_RTC_PEER_TOKEN")},
                 qEnvironmentVariable("JORVEX_RTC_PEER_VIDEO") == "1");
    qsizetype told = 0;
    QString picture;
    const PeerInput input;
    waitUntil(
        [&] {
            const auto events = bob.events();
            for (; told < events.size(); ++told)
                std::cout << events[told].toStdString() << std::endl;
            if (const auto kind = pictureKind(bob.lastRemotePicture()); kind != picture) {
                picture = kind;
                std::cout << "picture " << kind.toStdString() << std::endl;
            }
            return input.closed();
        },
        120s);
    await(bob.engine().leaveChannel());
    await(bob.engine().release());
}

} // namespace
} // namespace jorvex
