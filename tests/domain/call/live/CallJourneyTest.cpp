// Two clients, each in a process of its own, call each other through the call service, the engine and the
// media server, with test tones and pictures as their microphones and cameras.

#include "core/services/rtc/RtcEngine.h"
#include "core/services/rtc/VideoSurfaces.h"
#include "core/services/session/AuthService.h"
#include "core/services/socket/WebSocketService.h"
#include "domain/call/CallService.h"
#include "support/rtc/Listening.h"
#include "support/rtc/MediaServerProcess.h"
#include "support/server/ServerTest.h"
#include "tools/devserver/MediaRooms.h"
#include "tools/devserver/model/Calls.h"

#include <QProcessEnvironment>
#include <QSocketNotifier>
#include <QVideoFrame>
#include <QVideoSink>

#include <unistd.h>

#include <iostream>

namespace jorvex {
namespace {

bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished() && process.exitCode() == 0;
}

QImage pictureIn(const QVideoSink& sink)
{
    auto frame = sink.videoFrame();
    return frame.isValid() ? frame.toImage() : QImage();
}

/// Shows what the engine decodes of a remote participant once the call has an engine.
class RemoteWatch {
public:
    RemoteWatch() : view_(VideoSurfaces::add(&sink_)) {}
    ~RemoteWatch() { VideoSurfaces::remove(view_); }

    void follow(const QString& uid)
    {
        auto* engine = RtcEngine::ownership().owner();
        if (engine && engine != bound_ && engine->hasBackend()) {
            engine->bindRemoteView(uid, view_);
            bound_ = engine;
        }
    }
    QString picture() const { return pictureKind(pictureIn(sink_)); }

private:
    QVideoSink sink_;
    int view_;
    RtcEngine* bound_ = nullptr;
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
    QString bobsLines() const { return bobSaid.join(" | "); }

    CallService& calls() { return callServiceProvider(); }
    const CallServiceState& state() { return calls().callState(); }

    /// Waits until the sink plays the tone, as a jitter buffer settles within a moment of the first packets.
    Heard hear(const QString& sink, double frequency)
    {
        Heard heard;
        waitUntil([&] { return std::abs((heard = listenTo(sink)).frequency - frequency) < 6; }, 10s);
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

    // Hanging up ends both sides within a second, and the chat keeps the call with how long it lasted.
    waitUntil([] { return false; }, 1100ms);
    const auto hungUpAt = Clock::elapsed();
    await(calls().endCall());
    EXPECT_TRUE(state().state == CallState::idle || state().state == CallState::ended);
    ASSERT_EVENTUALLY(bobSays("ended").has_value(), true) << bobsLines().toStdString();
    EXPECT_LT(*bobSays("ended") - hungUpAt, 1s);
    EXPECT_EQ(RtcEngine::ownership().owner(), nullptr) << "the media is let go";
    const auto& call = server.backend().state<devserver::Calls>().all.back();
    const auto& record = server.chat(server.backend().chats().all.back().uuid).messages.back();
    EXPECT_EQ(record.type, devserver::messageType::call);
    EXPECT_THAT(record.content["text"].toString().toStdString(),
                MatchesRegex("视频通话 通话时长 00:[0-9][0-9]"));
    EXPECT_GE(call.acceptedAt.secsTo(call.endedAt), 1);
}

/// Bob's side of the journey above; it does nothing unless the journey starts it. It answers the first call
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

    bool ended = false;
    QSocketNotifier closed(0, QSocketNotifier::Read);
    QObject::connect(&closed, &QSocketNotifier::activated, [&] {
        char byte;
        if (::read(0, &byte, 1) <= 0) {
            closed.setEnabled(false);
            ended = true;
        }
    });
    RemoteWatch alice;
    std::optional<CallState> told;
    std::optional<bool> remoteCamera;
    QString picture;
    bool answered = false;
    bool wasInCall = false;
    waitUntil(
        [&] {
            const auto& state = calls.callState();
            if (state.state != told) {
                told = state.state;
                if (state.state == CallState::incoming && !answered) {
                    say(state.callInfo->isVideo() ? "ringing video" : "ringing voice");
                    answered = true;
                    calls.acceptCall();
                }
                if (state.state == CallState::connected) {
                    say("connected");
                    wasInCall = true;
                }
                if (wasInCall && (state.state == CallState::idle || state.state == CallState::ended))
                    say("ended");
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
            return ended;
        },
        120s);
}

} // namespace
} // namespace jorvex
