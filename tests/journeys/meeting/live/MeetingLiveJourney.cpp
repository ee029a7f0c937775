// Alice in the real window, in a meeting over the media server whose other members are peer processes.

#include "bench/Measuring.h"
#include "core/services/rtc/RtcEngine.h"
#include "support/journey/Journey.h"
#include "support/rtc/Listening.h"
#include "support/rtc/MediaServerProcess.h"
#include "support/rtc/MeetingPeer.h"
#include "support/rtc/ProcessorTime.h"
#include "support/rtc/ServedRooms.h"
#include "tools/devserver/MediaRooms.h"
#include "tools/devserver/model/Meetings.h"

#include <iostream>
#include <mutex>

namespace jorvex {
namespace {

class MeetingLiveJourney : public Journey {
protected:
    MeetingLiveJourney()
    {
        serveRooms(server.backend().state<devserver::MediaRooms>(), media);
        qputenv("JORVEX_MICROPHONE", "tone:440");
        qputenv("JORVEX_SPEAKER", "speaker");
        qputenv("JORVEX_CAMERA", "pattern:smpte");
        for (const auto& name : {"dave", "erin", "frank"})
            server.addUser(name);
        group = server.as("alice").createGroup("Hikers", {"bob", "carol", "dave", "erin", "frank"});
    }

    /// Alice hosts "Summit", signs in and joins it from the group's banner.
    const devserver::Meeting& aliceJoinsHerMeeting()
    {
        const auto& meeting =
            devserver::startMeeting(server.backend(), group, server.userId("alice"), "Summit");
        signIn("alice");
        openChat("Hikers");
        click("meetingBanner > Join");
        click("meetingJoin");
        EXPECT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
        return meeting;
    }

    MediaServerProcess media;
    QString group;
};

TEST_F(MeetingLiveJourney, AMinimisedMeetingKeepsEveryonesMediaWhileAChatIsOpen)
{
    const auto& meeting = aliceJoinsHerMeeting();
    ASSERT_FALSE(HasFailure());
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

/// What scripts/bench reports of a meeting: six members with video, Alice in the window with the grid and
/// the five others in peer processes. It measures only when asked for the file that takes the figures.
TEST_F(MeetingLiveJourney, Figures)
{
    const auto figures = qEnvironmentVariable("JORVEX_MEETING_FIGURES");
    if (figures.isEmpty())
        GTEST_SKIP() << "runs only for the benchmark";
    const auto seconds = std::max(qEnvironmentVariableIntValue("JORVEX_MEETING_FIGURES_SECONDS"), 1);

    const QStringList others{"bob", "carol", "dave", "erin", "frank"};
    const auto& meeting = aliceJoinsHerMeeting();
    ASSERT_FALSE(HasFailure());

    std::vector<std::unique_ptr<PeerProcess>> peers;
    for (qsizetype index = 0; index < others.size(); ++index)
        peers.push_back(
            startMeetingPeer(JORVEX_MEETING_PEER_PROGRAM, {.username = others[index],
                                                           .password = server.password(),
                                                           .meetingId = meeting.id,
                                                           .pitch = 550 + 110 * double(index),
                                                           .picture = index % 2 ? "smpte" : "ball",
                                                           .speaker = others[index] + "_speaker"}));
    // Everyone plays: each peer sees the five others, and Alice's grid shows a tile for each of them.
    for (const auto& peer : peers)
        ASSERT_TRUE(waitUntil(
            [&] { return peer->said.filter(QRegularExpression("^sees \\w+ (ball|smpte)$")).size() >= 5; },
            60s))
            << peer->lines().toStdString();
    for (const auto& name : others)
        item("meetingTile-" + server.userId(name));

    // A client's processor time over the span, the program's own and the peer's.
    const auto& bob = *peers.front();
    const auto pid = QCoreApplication::applicationPid();
    const auto ownBefore = processorSeconds(pid);
    const auto threadsBefore = threadProcessorSeconds(pid);
    const auto peerBefore = processorSeconds(bob.process.processId());
    const auto began = Clock::elapsed();
    waitUntil([] { return false; }, std::chrono::seconds(seconds));
    const auto span = std::chrono::duration<double>(Clock::elapsed() - began).count();
    const auto ownPct = (processorSeconds(pid) - ownBefore) / span * 100;
    const auto peerPct = (processorSeconds(bob.process.processId()) - peerBefore) / span * 100;
    // Where the time went, by the threads' names: the main thread also serves the development server, the
    // others are the media's and the renderer's.
    QMap<QString, double> byName;
    for (const auto& [thread, used] : threadProcessorSeconds(pid).asKeyValueRange()) {
        const auto name = thread == pid ? QStringLiteral("main") : threadName(pid, thread);
        byName[name] += (used - threadsBefore.value(thread)) / span * 100;
    }
    for (const auto& [name, pct] : byName.asKeyValueRange())
        if (pct >= 0.5)
            std::cerr << "meeting thread " << name.toStdString() << " " << pct << " %" << std::endl;

    // The grid's frames while all six play, as their video brings them: each from when the window, its items
    // polished, begins the frame until it has shown it.
    auto& window = *item("meetingPage").window();
    std::mutex taken;
    QList<double> frames;
    QElapsedTimer since;
    const auto begin = QObject::connect(
        &window, &QQuickWindow::afterAnimating, &window,
        [&] {
            const std::lock_guard lock(taken);
            since.start();
        },
        Qt::DirectConnection);
    const auto end = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [&] {
            const std::lock_guard lock(taken);
            if (since.isValid())
                frames.append(bench::milliseconds(since));
            since.invalidate();
        },
        Qt::DirectConnection);
    EXPECT_TRUE(waitUntil(
        [&] {
            const std::lock_guard lock(taken);
            return frames.size() >= 15 * seconds;
        },
        60s));
    QObject::disconnect(begin);
    QObject::disconnect(end);
    const std::lock_guard lock(taken);
    EXPECT_TRUE(shows("meetingTile-" + server.userId("frank"))) << "the grid played throughout";

    QFile out(figures);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(QString("meeting_cpu_pct %1\nmeeting_peer_cpu_pct %2\nmeeting_frame_ms %3\n")
                  .arg(ownPct)
                  .arg(peerPct)
                  .arg(bench::percentile(frames, 0.95))
                  .toUtf8());
}

} // namespace
} // namespace jorvex
