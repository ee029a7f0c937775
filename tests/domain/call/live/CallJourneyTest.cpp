// Two clients, each in a process of its own, call each other through the call service, the engine and the
// media server, with test tones and pictures as their microphones and cameras.

#include "core/services/rtc/MediaStack.h"
#include "core/services/rtc/RtcEngine.h"
#include "core/services/session/AuthService.h"
#include "core/services/socket/WebSocketService.h"
#include "domain/call/CallService.h"
#include "faultrun/Injection.h"
#include "support/OwnMemory.h"
#include "support/rtc/Listening.h"
#include "support/rtc/MediaServerProcess.h"
#include "support/rtc/PeerInput.h"
#include "support/rtc/RemoteWatch.h"
#include "support/server/ServerTest.h"
#include "tools/devserver/MediaRooms.h"
#include "tools/devserver/model/Calls.h"

#include <QProcessEnvironment>

#include <chrono>
#include <cmath>
#include <iostream>

namespace jorvex {
namespace {

bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished() && process.exitCode() == 0;
}

/// Milliseconds on the machine's monotonic clock, which every process reads alike.
qint64 sharedMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// Listens to a sound server's sink without pause and notes when it first plays something audible.
class SoundOnset {
public:
    explicit SoundOnset(const QString& sink)
    {
        QObject::connect(&recorder_, &QProcess::readyReadStandardOutput, [this] { take(); });
        recorder_.start("parec", {"--device=" + sink + ".monitor", "--raw", "--format=s16le", "--rate=48000",
                                  "--channels=1", "--latency-msec=10"});
        recorder_.waitForStarted();
    }
    ~SoundOnset()
    {
        recorder_.kill();
        recorder_.waitForFinished();
    }

    /// When the sink first held 10 ms loud enough for speech, after arm() was called.
    std::optional<qint64> heardAt() const { return heardAt_; }
    void arm()
    {
        armed_ = true;
        heardAt_.reset();
    }

private:
    void take()
    {
        pending_ += recorder_.readAllStandardOutput();
        constexpr qsizetype window = 480 * 2;
        while (pending_.size() >= window) {
            const auto* data = reinterpret_cast<const qint16*>(pending_.constData());
            double energy = 0;
            for (int index = 0; index < window / 2; ++index)
                energy += double(data[index]) * data[index];
            pending_.remove(0, window);
            if (armed_ && !heardAt_ && std::sqrt(energy / (window / 2)) > 300)
                heardAt_ = sharedMilliseconds();
        }
    }

    QProcess recorder_;
    QByteArray pending_;
    bool armed_ = false;
    std::optional<qint64> heardAt_;
};

class CallJourney : public ServerTest {
protected:
    CallJourney()
    {
        server.backend().state<devserver::MediaRooms>().configure(media.url(), media.tokenSecret(),
                                                                  media.roomKey());
        waitUntil([&] { return server.backend().state<devserver::MediaRooms>().available(); }, 10s);
        // Alice, in this process, sends 440 Hz and the colour bars and plays into the sound server's speaker;
        // Bob sends 660 Hz and the ball, and has a speaker of his own.
        qputenv("JORVEX_MICROPHONE", "tone:440");
        qputenv("JORVEX_SPEAKER", "speaker");
        qputenv("JORVEX_CAMERA", "pattern:smpte");
        run("pactl", {"load-module", "module-null-sink", "sink_name=bob_speaker"});
        signIn("alice");
    }

    ~CallJourney() override
    {
        if (bob.state() != QProcess::NotRunning) {
            bob.closeWriteChannel();
            if (!bob.waitForFinished(5000))
                bob.kill();
        }
    }

    void startBob()
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("JORVEX_CALL_PEER", "bob");
        environment.insert("JORVEX_CALL_PEER_PASSWORD", server.password());
        environment.insert("JORVEX_MICROPHONE", "tone:660");
        environment.insert("JORVEX_SPEAKER", "bob_speaker");
        environment.insert("JORVEX_CAMERA", "pattern:ball");
        bob.setProcessEnvironment(environment);
        bob.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&bob, &QProcess::readyReadStandardOutput, [this] {
            while (bob.canReadLine()) {
                bobSaid << QString::fromUtf8(bob.readLine()).trimmed();
                bobSaidAt << Clock::elapsed();
            }
        });
        bob.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CallPeerProcess.Serve"});
    }

    /// When Bob last said a line that starts so, or nothing.
    std::optional<Duration> bobSays(const QString& prefix) const
    {
        for (auto index = bobSaid.size() - 1; index >= 0; --index)
            if (bobSaid[index].startsWith(prefix))
                return bobSaidAt[index];
        return std::nullopt;
    }
    /// When Bob first said a line that starts so after his first `mark` lines, or nothing.
    std::optional<Duration> bobSaysSince(qsizetype mark, const QString& prefix) const
    {
        for (auto index = mark; index < bobSaid.size(); ++index)
            if (bobSaid[index].startsWith(prefix))
                return bobSaidAt[index];
        return std::nullopt;
    }
    QString bobsLines() const { return bobSaid.join(" | "); }

    /// Waits until Bob's side of the call ends after his first `mark` lines. Only a hang-up that the server
    /// relays ends it this soon: every other way for him to find out (his media link's grace, the other
    /// side's grace in the room, the server's lease) takes half a minute or more.
    std::optional<Duration> bobHearsTheEnd(qsizetype mark)
    {
        waitUntil([&] { return bobSaysSince(mark, "ended").has_value(); }, 10s);
        return bobSaysSince(mark, "ended");
    }

    CallService& calls() { return callServiceProvider(); }
    const CallServiceState& state() { return calls().callState(); }

    /// Waits until the sink plays the tone, as a jitter buffer settles within a moment of the first packets.
    Heard hear(const QString& sink, double frequency)
    {
        Heard heard;
        waitUntil([&] { return std::abs((heard = listenTo(sink)).frequency - frequency) < 6; }, soundWait);
        return heard;
    }

    MediaServerProcess media;
    QProcess bob;
    QStringList bobSaid;
    QList<Duration> bobSaidAt;
    const Actor aliceActor = server.as("alice");
    const Actor bobActor = server.as("bob");
};

TEST_F(CallJourney, AliceVideoCallsBobAndEachHearsAndSeesTheOtherUntilSheHangsUp)
{
    startBob();
    ASSERT_EVENTUALLY(bobSays("signed in").has_value(), true) << bobsLines().toStdString();
    ASSERT_TRUE(await(calls().startCall("", "Bob", bobActor.id(), CallType::video)))
        << state().errorMessage.value_or("").toStdString();
    ASSERT_EVENTUALLY(bobSays("ringing video").has_value(), true) << bobsLines().toStdString();
    ASSERT_EVENTUALLY(state().state, CallState::connected) << bobsLines().toStdString();
    EXPECT_EVENTUALLY(bobSays("connected").has_value(), true);

    RemoteWatch bobOnScreen;
    bobOnScreen.follow(bobActor.id());
    EXPECT_EVENTUALLY(bobOnScreen.picture(), "ball");
    EXPECT_EVENTUALLY(bobSays("picture smpte").has_value(), true) << bobsLines().toStdString();

    const auto aliceHears = hear("speaker", 660);
    EXPECT_NEAR(aliceHears.frequency, 660, 6);
    EXPECT_GT(aliceHears.rms, 300);
    const auto bobHears = hear("bob_speaker", 440);
    EXPECT_NEAR(bobHears.frequency, 440, 6);
    EXPECT_GT(bobHears.rms, 300);

    // Muted, alice sends silence; her camera off shows at Bob as a remote camera that is off.
    calls().toggleMute();
    EXPECT_TRUE(state().isMuted);
    EXPECT_TRUE(waitUntil([&] { return listenTo("bob_speaker").rms < 50; }, 5s)) << "bob still hears alice";
    calls().toggleMute();
    EXPECT_NEAR(hear("bob_speaker", 440).frequency, 440, 6) << "her voice comes back";
    await(calls().toggleVideo());
    EXPECT_FALSE(state().isVideoEnabled);
    EXPECT_EVENTUALLY(bobSays("remote camera off").has_value(), true) << bobsLines().toStdString();
    await(calls().toggleVideo());
    EXPECT_EVENTUALLY(bobSays("remote camera on").value_or(0ms) > *bobSays("remote camera off"), true);

    // Hanging up ends both sides (how soon under load, HangingUpEndsTheCallOnBothSidesWithinASecondEveryTime
    // measures), and the chat keeps the call with how long it lasted.
    const auto& accepted = server.backend().state<devserver::Calls>().all.back().acceptedAt;
    ASSERT_TRUE(waitUntil([&] { return accepted.isValid() && accepted.secsTo(Clock::now()) >= 1; }))
        << "the call has lasted a second";
    const auto hungUp = bobSaid.size();
    await(calls().endCall());
    EXPECT_TRUE(state().state == CallState::idle || state().state == CallState::ended);
    ASSERT_TRUE(bobHearsTheEnd(hungUp).has_value()) << bobsLines().toStdString();
    EXPECT_EQ(RtcEngine::ownership().owner(), nullptr) << "the media is let go";
    const auto& call = server.backend().state<devserver::Calls>().all.back();
    EXPECT_EQ(call.endReason, "hangup");
    const auto& record = server.chat(server.backend().chats().all.back().uuid).messages.back();
    EXPECT_EQ(record.type, devserver::messageType::call);
    EXPECT_THAT(record.content["text"].toString().toStdString(),
                MatchesRegex("视频通话 通话时长 00:[0-9][0-9]"));
    EXPECT_GE(call.acceptedAt.secsTo(call.endedAt), 1);
}

TEST_F(CallJourney, WithNoSoundServerAVideoCallStillShowsBothPicturesAndNamesTheSpeaker)
{
    startBob();
    ASSERT_EVENTUALLY(bobSays("signed in").has_value(), true) << bobsLines().toStdString();
    // Alice's own process reaches no sound server; Bob's does.
    const struct SoundServer {
        QByteArray address = qgetenv("PULSE_SERVER");
        SoundServer()
        {
            qputenv("PULSE_SERVER", "unix:/nonexistent");
            qputenv("JORVEX_SPEAKER", "");
        }
        ~SoundServer() { qputenv("PULSE_SERVER", address); }
    } nowhere;
    ASSERT_TRUE(await(calls().startCall("", "Bob", bobActor.id(), CallType::video)))
        << state().errorMessage.value_or("").toStdString();
    ASSERT_EVENTUALLY(state().state, CallState::connected) << bobsLines().toStdString();

    RemoteWatch bobOnScreen;
    bobOnScreen.follow(bobActor.id());
    EXPECT_EVENTUALLY(bobOnScreen.picture(), "ball") << "she sees Bob";
    EXPECT_EVENTUALLY(bobSays("picture smpte").has_value(), true)
        << "he sees her: " << bobsLines().toStdString();
    EXPECT_EVENTUALLY(state().errorMessage.value_or(""), "The speaker cannot be used.");
    EXPECT_EQ(state().connectionStatus, CallConnectionStatus::connected) << "the link itself is up";
    const auto hungUp = bobSaid.size();
    await(calls().endCall());
    EXPECT_TRUE(bobHearsTheEnd(hungUp).has_value()) << bobsLines().toStdString();
}

TEST_F(CallJourney, AMediaLinkCutForTenSecondsMendsOnBothSidesAndTheCallRunsOn)
{
    startBob();
    ASSERT_EVENTUALLY(bobSays("signed in").has_value(), true) << bobsLines().toStdString();
    ASSERT_TRUE(await(calls().startCall("", "Bob", bobActor.id(), CallType::voice)));
    ASSERT_EVENTUALLY(state().state, CallState::connected) << bobsLines().toStdString();
    ASSERT_NEAR(hear("speaker", 660).frequency, 660, 6);
    const auto connectedSince = state().callInfo->connectTime;

    const auto cutAt = Clock::elapsed();
    media.freeze();
    EXPECT_EVENTUALLY(calls().property("connectionStatus").toString(), "reconnecting");
    EXPECT_EVENTUALLY(bobSays("link reconnecting").has_value(), true) << bobsLines().toStdString();
    // The link stays cut for ten seconds, which the call outlives on both sides.
    EXPECT_FALSE(waitUntil([&] { return !state().isActive() || bobSays("ended").has_value(); },
                           10s - (Clock::elapsed() - cutAt)))
        << bobsLines().toStdString();
    const auto mendedFrom = Clock::elapsed();
    media.thaw();

    EXPECT_EVENTUALLY(calls().property("connectionStatus").toString(), "connected");
    EXPECT_EVENTUALLY(bobSays("link connected").value_or(0ms) > mendedFrom, true)
        << bobsLines().toStdString();
    EXPECT_NEAR(hear("speaker", 660).frequency, 660, 6) << "Bob is heard again";
    EXPECT_NEAR(hear("bob_speaker", 440).frequency, 440, 6) << "Alice is heard again";
    EXPECT_EQ(state().state, CallState::connected);
    EXPECT_EQ(state().callInfo->connectTime, connectedSince) << "the duration runs on";
    EXPECT_FALSE(bobSays("ended").has_value());
    await(calls().endCall());
    EXPECT_EVENTUALLY(bobSays("ended").has_value(), true);
}

TEST_F(CallJourney, AMediaLinkCutBeyondTheGracePeriodEndsTheCallOnBothSides)
{
    startBob();
    ASSERT_EVENTUALLY(bobSays("signed in").has_value(), true) << bobsLines().toStdString();
    ASSERT_TRUE(await(calls().startCall("", "Bob", bobActor.id(), CallType::voice)));
    ASSERT_EVENTUALLY(state().state, CallState::connected) << bobsLines().toStdString();
    ASSERT_EVENTUALLY(bobSays("link connected").has_value(), true) << bobsLines().toStdString();
    ASSERT_NEAR(hear("speaker", 660).frequency, 660, 6);

    const auto cutAt = Clock::elapsed();
    media.freeze();
    EXPECT_EVENTUALLY(bobSays("link reconnecting").has_value(), true) << bobsLines().toStdString();
    // Neither side waits longer than its grace period for the link to mend.
    EXPECT_TRUE(waitUntil([&] { return !state().isActive() && bobSays("ended").has_value(); }, 45s))
        << bobsLines().toStdString();
    EXPECT_GE(Clock::elapsed() - cutAt, 29s) << "the call was given its grace period";
    const auto& call = server.backend().state<devserver::Calls>().all.back();
    EXPECT_EVENTUALLY(call.status, devserver::Call::Status::ended);
    EXPECT_EQ(call.endReason, "network_error");
    EXPECT_EVENTUALLY(RtcEngine::ownership().owner(), nullptr) << "the media is let go";
    media.thaw();
}

TEST_F(CallJourney, AliceSigningOutEndsTheCallAtBobAndClosesHerMicrophone)
{
    startBob();
    ASSERT_EVENTUALLY(bobSays("signed in").has_value(), true) << bobsLines().toStdString();
    ASSERT_TRUE(await(calls().startCall("", "Bob", bobActor.id(), CallType::voice)));
    ASSERT_EVENTUALLY(state().state, CallState::connected) << bobsLines().toStdString();
    ASSERT_NEAR(hear("bob_speaker", 440).frequency, 440, 6);

    // Her sign-out hangs up first, while her session can still say so: the server ends the call on her
    // hang-up and relays it to Bob, whose side ends on it.
    const auto signedOut = bobSaid.size();
    const auto signedOutAt = Clock::elapsed();
    await(authServiceProvider().logout());
    const auto heard = bobHearsTheEnd(signedOut);
    ASSERT_TRUE(heard.has_value()) << bobsLines().toStdString();
    std::cout << "bob heard the end " << (*heard - signedOutAt).count() << " ms after she signed out"
              << std::endl;
    const auto& call = server.backend().state<devserver::Calls>().all.back();
    EXPECT_EQ(call.status, devserver::Call::Status::ended);
    EXPECT_EQ(call.endReason, "hangup") << "ended by her hang-up, not by a grace or a lease running out";
    EXPECT_FALSE(state().isActive());
    EXPECT_EQ(RtcEngine::ownership().owner(), nullptr) << "her microphone is closed";
    EXPECT_TRUE(waitUntil([&] { return listenTo("bob_speaker").rms < 50; }, 5s)) << "bob still hears alice";
}

TEST_F(CallJourney, CarolCallingAliceDuringACallIsRefusedAsBusyAndTheCallGoesOn)
{
    startBob();
    ASSERT_EVENTUALLY(bobSays("signed in").has_value(), true) << bobsLines().toStdString();
    ASSERT_TRUE(await(calls().startCall("", "Bob", bobActor.id(), CallType::voice)));
    ASSERT_EVENTUALLY(state().state, CallState::connected) << bobsLines().toStdString();
    const auto callId = state().callId();

    const auto carol = server.as("carol");
    const auto refused =
        carol.post("/call/create", {{"target_user_id", aliceActor.id()}, {"call_type", "video"}});
    EXPECT_EQ(refused.code(), 486);
    EXPECT_EQ(refused.message(), "对方忙线中，请稍后再试");

    EXPECT_EQ(state().state, CallState::connected);
    EXPECT_EQ(state().callId(), callId);
    EXPECT_NEAR(hear("speaker", 660).frequency, 660, 6) << "alice still hears Bob";
    EXPECT_NEAR(hear("bob_speaker", 440).frequency, 440, 6) << "Bob still hears alice";
    EXPECT_FALSE(bobSays("ended").has_value());
    await(calls().endCall());
    EXPECT_EVENTUALLY(bobSays("ended").has_value(), true);
}

/// A call through the faults of the seeded fault run: while its media link is cut, first for ten seconds,
/// which it outlives, then for thirty-five, which ends it on both sides, its requests meet delays, 502 pages,
/// doubled and lost answers, lapsed tokens and a cut event socket. Carol, who signs in on alice's client in
/// the middle of a second call, ends it on both sides, is shown none of it, and nothing goes out under her
/// name.
class CallFaultRun : public CallJourney, protected FaultSeed {
protected:
    void breakSomething()
    {
        static constexpr std::array targets{"POST /call/heartbeat", "GET /call/token", "*"};
        inject(server, random, targets[random() % targets.size()], random() % 8);
    }

    bool bothEnded() { return !state().isActive() && bobSays("ended").has_value(); }
};

TEST_F(CallFaultRun, ACallOutlivesATenSecondCutAndEndsOnBothSidesAfterAThirtyFiveSecondOne)
{
    SCOPED_TRACE("JORVEX_FAULT_SEED=" + std::to_string(seed));
    startBob();
    ASSERT_EVENTUALLY(bobSays("signed in").has_value(), true) << bobsLines().toStdString();
    ASSERT_TRUE(await(calls().startCall("", "Bob", bobActor.id(), CallType::voice)));
    ASSERT_EVENTUALLY(state().state, CallState::connected) << bobsLines().toStdString();
    ASSERT_EVENTUALLY(bobSays("link connected").has_value(), true) << bobsLines().toStdString();
    const auto connectedSince = state().callInfo->connectTime;

    breakSomething();
    const auto firstCut = Clock::elapsed();
    media.freeze();
    EXPECT_EVENTUALLY(bobSays("link reconnecting").has_value(), true) << bobsLines().toStdString();
    EXPECT_FALSE(waitUntil([&] { return !state().isActive() || bobSays("ended").has_value(); },
                           10s - (Clock::elapsed() - firstCut)))
        << bobsLines().toStdString();
    const auto mendedFrom = Clock::elapsed();
    media.thaw();
    server.faults().clear();
    EXPECT_EVENTUALLY(calls().property("connectionStatus").toString(), "connected");
    EXPECT_EVENTUALLY(bobSays("link connected").value_or(0ms) > mendedFrom, true)
        << bobsLines().toStdString();
    EXPECT_NEAR(hear("speaker", 660).frequency, 660, 6) << "Bob is heard again";
    EXPECT_NEAR(hear("bob_speaker", 440).frequency, 440, 6) << "Alice is heard again";
    EXPECT_EQ(state().callInfo->connectTime, connectedSince) << "the duration runs on";

    breakSomething();
    const auto secondCut = Clock::elapsed();
    const auto cutLines = bobSaid.size();
    media.freeze();
    EXPECT_TRUE(waitUntil([&] { return bothEnded(); }, 35s)) << bobsLines().toStdString();
    EXPECT_GE(Clock::elapsed() - secondCut, 29s) << "the call was given its grace period";
    media.thaw();
    server.faults().clear();
    const auto& call = server.backend().state<devserver::Calls>().all.back();
    EXPECT_EVENTUALLY(call.status, devserver::Call::Status::ended);
    EXPECT_EQ(server.backend().state<devserver::Calls>().all.size(), 1u) << "one call, placed once";
    EXPECT_EQ(call.endReason, "network_error");
    EXPECT_EVENTUALLY(RtcEngine::ownership().owner(), nullptr) << "the media is let go";
    // Until his side has let go of the call, Bob is still ending it and turns a new one away as busy.
    ASSERT_EVENTUALLY(bobSaysSince(cutLines, "idle").has_value(), true) << bobsLines().toStdString();
    EXPECT_EQ(bobSaid.filter("ringing").size(), 1) << bobsLines().toStdString();

    // A second call, in the middle of which carol signs in on alice's client.
    ASSERT_TRUE(await(calls().startCall("", "Bob", bobActor.id(), CallType::voice)))
        << "ended so: " << server.backend().state<devserver::Calls>().all.back().endReason.toStdString()
        << " | " << bobsLines().toStdString();
    ASSERT_EVENTUALLY(state().state, CallState::connected) << bobsLines().toStdString();
    breakSomething();
    const auto before = server.requests().size();
    const auto bobEnded = bobSaid.filter("ended").size();
    await(authServiceProvider().logout());
    server.faults().clear();
    ASSERT_TRUE(await(authServiceProvider().login({"carol", server.password()})).isSuccess());
    EXPECT_EVENTUALLY(bobSaid.filter("ended").size() > bobEnded, true) << "bob's side ends too";
    EXPECT_EVENTUALLY(RtcEngine::ownership().owner(), nullptr) << "alice's microphone is closed";
    EXPECT_FALSE(state().isActive());
    EXPECT_FALSE(state().callInfo.has_value()) << "carol is shown nothing of alice's call";
    waitUntil([] { return false; }, 2s);
    const auto requests = server.requests();
    for (auto index = before; index < requests.size(); ++index) {
        const auto* session = server.backend().accounts().findSession(
            QString::fromUtf8(requests[index].header("Authorization")).section(' ', 1));
        if (session && session->userId == server.userId("carol"))
            EXPECT_FALSE(requests[index].method == "POST" && requests[index].path.contains("/call/"))
                << requests[index].path.toStdString() << " under carol's name";
    }
}

/// What scripts/bench reports of a call: from Bob's answer to both sides hearing each other, and the
/// processor time of Bob's client during a video call. It measures only when asked for the file that takes
/// the figures.
TEST_F(CallJourney, HangingUpEndsTheCallOnBothSidesWithinASecondEveryTime)
{
    // JORVEX_HANGUP_ROUNDS asks for more calls, to run beside a load on every core.
    const int rounds = std::max(3, qEnvironmentVariableIntValue("JORVEX_HANGUP_ROUNDS"));
    startBob();
    ASSERT_EVENTUALLY(bobSays("signed in").has_value(), true) << bobsLines().toStdString();
    for (int round = 1; round <= rounds; ++round) {
        const auto placed = bobSaid.size();
        ASSERT_TRUE(await(calls().startCall("", "Bob", bobActor.id(), CallType::video)))
            << state().errorMessage.value_or("").toStdString();
        ASSERT_EVENTUALLY(state().state, CallState::connected) << bobsLines().toStdString();
        ASSERT_EVENTUALLY(bobSaysSince(placed, "connected").has_value(), true) << bobsLines().toStdString();

        const auto hungUp = bobSaid.size();
        const auto hungUpAt = Clock::elapsed();
        calls().endCall();
        ASSERT_EVENTUALLY(state().state, CallState::idle);
        const auto aliceDone = Clock::elapsed() - hungUpAt;
        ASSERT_EVENTUALLY(bobSaysSince(hungUp, "idle").has_value(), true) << bobsLines().toStdString();
        const auto bobDone = *bobSaysSince(hungUp, "idle") - hungUpAt;
        EXPECT_LT(aliceDone, 1s) << "round " << round;
        EXPECT_LT(bobDone, 1s) << "round " << round;
        std::cout << "round " << round << ": alice " << aliceDone.count() << " ms, bob " << bobDone.count()
                  << " ms" << std::endl;
        ASSERT_EVENTUALLY(RtcEngine::ownership().owner() == nullptr, true);
    }
}

TEST_F(CallJourney, Figures)
{
    const auto figures = qEnvironmentVariable("JORVEX_CALL_FIGURES");
    if (figures.isEmpty())
        GTEST_SKIP() << "runs only for the benchmark";
    const auto seconds = qEnvironmentVariableIntValue("JORVEX_CALL_FIGURES_SECONDS");
    SoundOnset aliceHears("speaker");
    SoundOnset bobHears("bob_speaker");
    startBob();
    ASSERT_EVENTUALLY(bobSays("signed in").has_value(), true) << bobsLines().toStdString();
    aliceHears.arm();
    bobHears.arm();
    ASSERT_TRUE(await(calls().startCall("", "Bob", bobActor.id(), CallType::video)));
    ASSERT_EVENTUALLY(aliceHears.heardAt() && bobHears.heardAt(), true) << bobsLines().toStdString();
    const auto answer = std::find_if(bobSaid.begin(), bobSaid.end(),
                                     [](const QString& line) { return line.startsWith("answering "); });
    ASSERT_NE(answer, bobSaid.end());
    const auto answeredAt = answer->mid(10).toLongLong();
    const auto connectMs = std::max(*aliceHears.heardAt(), *bobHears.heardAt()) - answeredAt;

    RemoteWatch bobOnScreen;
    bobOnScreen.follow(bobActor.id());
    ASSERT_EVENTUALLY(bobOnScreen.picture(), "ball");
    const auto before = processorSeconds(bob.processId());
    const auto began = Clock::elapsed();
    waitUntil([] { return false; }, std::chrono::seconds(std::max(seconds, 1)));
    const auto span = std::chrono::duration<double>(Clock::elapsed() - began).count();
    const auto cpuPct = (processorSeconds(bob.processId()) - before) / span * 100;
    await(calls().endCall());

    QFile out(figures);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(QString("call_connect_ms %1\ncall_cpu_pct %2\n").arg(connectMs).arg(cpuPct).toUtf8());
}

/// What scripts/bench reports of a long video call: the growth of the memory that each client holds itself,
/// from a first moment of the call to a last one (JORVEX_CALL_LEAK_SECONDS, "300 3600" unless given), each
/// taken with the allocator's free pages given back. Bob's client is alone in its process; Alice's shares
/// hers with the development server. It measures only when asked for the file that takes the figures.
TEST_F(CallJourney, MemoryOverALongVideoCall)
{
    const auto figures = qEnvironmentVariable("JORVEX_CALL_LEAK_FIGURES");
    if (figures.isEmpty())
        GTEST_SKIP() << "runs only for the benchmark";
    const auto span = qEnvironmentVariable("JORVEX_CALL_LEAK_SECONDS", "300 3600").split(' ');
    const std::chrono::seconds from(span.value(0).toInt()), to(span.value(1).toInt());
    ASSERT_LT(from, to);
    startBob();
    ASSERT_EVENTUALLY(bobSays("signed in").has_value(), true) << bobsLines().toStdString();
    ASSERT_TRUE(await(calls().startCall("", "Bob", bobActor.id(), CallType::video)));
    ASSERT_EVENTUALLY(state().state, CallState::connected) << bobsLines().toStdString();
    const auto connectedAt = Clock::elapsed();
    RemoteWatch bobOnScreen;
    bobOnScreen.follow(bobActor.id());
    ASSERT_EVENTUALLY(bobOnScreen.picture(), "ball");
    ASSERT_EVENTUALLY(bobSays("picture smpte").has_value(), true) << bobsLines().toStdString();

    // Both clients' own memory at that moment of the call, which must still be going on.
    const auto memoryAt = [&](std::chrono::seconds moment) {
        while (Clock::elapsed() - connectedAt < moment) {
            waitUntil([] { return false; }, 10s);
            if (state().state != CallState::connected || bobSays("ended"))
                return std::pair{0.0, 0.0};
        }
        const auto asked = bobSaid.size();
        bob.write("m");
        waitUntil([&] { return bobSaid.size() > asked && bobSaid.back().startsWith("memory "); }, 10s);
        return std::pair{bobSaid.back().mid(7).toDouble(), trimmedOwnMiB()};
    };
    const auto [bobFirst, aliceFirst] = memoryAt(from);
    ASSERT_GT(bobFirst, 0) << "the call ended early: " << bobsLines().toStdString();
    const auto [bobLast, aliceLast] = memoryAt(to);
    ASSERT_GT(bobLast, 0) << "the call ended early: " << bobsLines().toStdString();
    EXPECT_NEAR(hear("speaker", 660).frequency, 660, 6) << "alice still hears Bob";
    EXPECT_NEAR(hear("bob_speaker", 440).frequency, 440, 6) << "Bob still hears alice";
    // The ball bounces through the whole picture: at any one moment it may stand in a corner.
    EXPECT_EVENTUALLY(bobOnScreen.picture(), "ball");
    await(calls().endCall());

    QFile out(figures);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(
        QString("call_leak_mib %1\ncall_leak_alice_mib %2\ncall_own_start_mib %3\ncall_own_end_mib %4\n")
            .arg(bobLast - bobFirst)
            .arg(aliceLast - aliceFirst)
            .arg(bobFirst)
            .arg(bobLast)
            .toUtf8());
}

/// What scripts/bench reports of video calls one after another: the growth of the memory that each client
/// keeps, from the end of a first call to the end of a last one (JORVEX_CALLS_MEMORY_ROUNDS, "5 25" unless
/// given), per call between them. Each is read once the call's media is torn down and as the program leaves
/// it: asked to give its free pages back, the allocator would hide what it keeps. Bob's client is alone in
/// its process; Alice's shares hers with the development server. It measures only when asked for the file
/// that takes the figures.
TEST_F(CallJourney, MemoryOverManyVideoCalls)
{
    const auto figures = qEnvironmentVariable("JORVEX_CALLS_MEMORY_FIGURES");
    if (figures.isEmpty())
        GTEST_SKIP() << "runs only for the benchmark";
    const auto span = qEnvironmentVariable("JORVEX_CALLS_MEMORY_ROUNDS", "5 25").split(' ');
    const int from = span.value(0).toInt(), to = span.value(1).toInt();
    ASSERT_TRUE(0 < from && from < to);
    startBob();
    ASSERT_EVENTUALLY(bobSays("signed in").has_value(), true) << bobsLines().toStdString();
    // Both clients' memory once the call is over on both sides.
    const auto kept = [&] {
        EXPECT_TRUE(waitUntil([] { return pendingTeardowns() == 0; }, 30s));
        const auto asked = bobSaid.size();
        bob.write("k");
        EXPECT_TRUE(waitUntil([&] { return bobSaysSince(asked, "kept ").has_value(); }, 30s));
        const auto line = std::find_if(bobSaid.begin() + asked, bobSaid.end(),
                                       [](const QString& said) { return said.startsWith("kept "); });
        return std::pair{line == bobSaid.end() ? 0.0 : line->mid(5).toDouble(), ownMiB()};
    };
    std::pair<double, double> first, last;
    for (int round = 1; round <= to; ++round) {
        const auto placed = bobSaid.size();
        ASSERT_TRUE(await(calls().startCall("", "Bob", bobActor.id(), CallType::video)))
            << "round " << round << ": " << state().errorMessage.value_or("").toStdString() << "\n"
            << media.log().right(3000).toStdString();
        ASSERT_EVENTUALLY(state().state, CallState::connected) << bobsLines().toStdString();
        ASSERT_EVENTUALLY(bobSaysSince(placed, "connected").has_value(), true) << bobsLines().toStdString();
        RemoteWatch bobOnScreen;
        bobOnScreen.follow(bobActor.id());
        ASSERT_EVENTUALLY(bobOnScreen.picture(), "ball") << "round " << round;
        const auto hungUp = bobSaid.size();
        await(calls().endCall());
        ASSERT_EVENTUALLY(state().state, CallState::idle);
        ASSERT_EVENTUALLY(bobSaysSince(hungUp, "idle").has_value(), true) << bobsLines().toStdString();
        if (round == from)
            first = kept();
        if (round == to)
            last = kept();
    }
    ASSERT_GT(first.first, 0) << bobsLines().toStdString();
    ASSERT_GT(last.first, 0) << bobsLines().toStdString();

    QFile out(figures);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(QString("call_growth_mib %1\ncall_growth_alice_mib %2\ncalls_kept_start_mib %3\n"
                      "calls_kept_end_mib %4\n")
                  .arg((last.first - first.first) / (to - from))
                  .arg((last.second - first.second) / (to - from))
                  .arg(first.first)
                  .arg(last.first)
                  .toUtf8());
}

/// Bob's side of the journey above; it does nothing unless the journey starts it. It answers each call
/// that rings and reports on its standard output what it sees and what becomes of the call.
class CallPeerProcess : public ContainerTest {};

TEST_F(CallPeerProcess, Serve)
{
    const auto username = qEnvironmentVariable("JORVEX_CALL_PEER");
    if (username.isEmpty())
        GTEST_SKIP() << "runs only as another test's peer";
    const auto say = [](const QString& line) { std::cout << line.toStdString() << std::endl; };
    const auto response =
        await(authServiceProvider().login({username, qEnvironmentVariable("JORVEX_CALL_PEER_PASSWORD")}));
    ASSERT_TRUE(response.isSuccess()) << response.message.toStdString();
    ASSERT_TRUE(waitUntil([] { return webSocketServiceProvider().isConnected(); }));
    auto& calls = callServiceProvider();
    say("signed in");

    // The test asks for the memory that this client holds with an "m", and with a "k" for what it keeps once
    // its media is torn down.
    bool keptAsked = false;
    const PeerInput input([&](char byte) {
        if (byte == 'm')
            say(QString("memory %1").arg(trimmedOwnMiB()));
        keptAsked = keptAsked || byte == 'k';
    });
    RemoteWatch alice;
    std::optional<CallState> told;
    std::optional<bool> remoteCamera;
    std::optional<CallConnectionStatus> link;
    QString picture;
    std::optional<qint64> answered;
    bool wasInCall = false;
    waitUntil(
        [&] {
            const auto& state = calls.callState();
            if (state.state != told) {
                told = state.state;
                if (state.state == CallState::incoming && answered != state.callInfo->callId) {
                    say(state.callInfo->isVideo() ? "ringing video" : "ringing voice");
                    answered = state.callInfo->callId;
                    say(QString("answering %1").arg(sharedMilliseconds()));
                    calls.acceptCall();
                }
                if (state.state == CallState::connected) {
                    say("connected");
                    wasInCall = true;
                }
                if (wasInCall && (state.state == CallState::idle || state.state == CallState::ended))
                    say("ended");
                // The call is over here, its media let go of.
                if (wasInCall && state.state == CallState::idle)
                    say("idle");
            }
            if (state.connectionStatus != link) {
                link = state.connectionStatus;
                say("link " + calls.property("connectionStatus").toString());
            }
            if (state.state == CallState::connected) {
                alice.follow(state.callInfo->remoteRtcUserId);
                if (const auto kind = alice.picture(); kind != picture)
                    say("picture " + (picture = kind));
                if (remoteCamera != state.isRemoteVideoEnabled) {
                    remoteCamera = state.isRemoteVideoEnabled;
                    say(QString("remote camera ") + (*remoteCamera ? "on" : "off"));
                }
            }
            if (keptAsked && pendingTeardowns() == 0 && !RtcEngine::ownership().owner()) {
                keptAsked = false;
                say(QString("kept %1").arg(ownMiB()));
            }
            return input.closed();
        },
        // Long enough for the longest call that the benchmark asks for; the test closes the input before.
        std::chrono::seconds(std::max(
            120, qEnvironmentVariable("JORVEX_CALL_LEAK_SECONDS").section(' ', 1).toInt() +
                     qEnvironmentVariableIntValue("JORVEX_CALL_FIGURES_SECONDS") + 120 +
                     20 * qEnvironmentVariable("JORVEX_CALLS_MEMORY_ROUNDS").section(' ', 1).toInt())));
}

} // namespace
} // namespace jorvex
