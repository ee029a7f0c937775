// What scripts/bench reports of a meeting: six members with video over the media server, Alice in the
// real window with the meeting's grid, the five others in peer processes.

#include "bench/Measuring.h"
#include "core/services/rtc/RtcEngine.h"
#include "support/journey/Journey.h"
#include "support/rtc/MediaServerProcess.h"
#include "support/rtc/MeetingPeer.h"
#include "support/rtc/ProcessorTime.h"
#include "tools/devserver/MediaRooms.h"
#include "tools/devserver/model/Meetings.h"

#include <mutex>

namespace jorvex {
namespace {

class MeetingFigures : public Journey {};

TEST_F(MeetingFigures, SixMembersWithVideo)
{
    const auto figures = qEnvironmentVariable("JORVEX_MEETING_FIGURES");
    if (figures.isEmpty())
        GTEST_SKIP() << "runs only for the benchmark";
    const auto seconds = std::max(qEnvironmentVariableIntValue("JORVEX_MEETING_FIGURES_SECONDS"), 1);

    MediaServerProcess media;
    auto& rooms = server.backend().state<devserver::MediaRooms>();
    rooms.configure(media.url(), media.tokenSecret(), media.roomKey());
    ASSERT_TRUE(waitUntil([&] { return rooms.available(); }, 10s));
    qputenv("JORVEX_MICROPHONE", "tone:440");
    qputenv("JORVEX_SPEAKER", "speaker");
    qputenv("JORVEX_CAMERA", "pattern:smpte");
    const QStringList others{"bob", "carol", "dave", "erin", "frank"};
    for (const auto& name : {"dave", "erin", "frank"})
        server.addUser(name);
    const auto group = server.as("alice").createGroup("Hikers", others);
    const auto& meeting = devserver::startMeeting(server.backend(), group, server.userId("alice"), "Summit");

    signIn("alice");
    openChat("Hikers");
    click("meetingBanner > Join");
    click("meetingJoin");
    ASSERT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");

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
    const auto ownBefore = processorSeconds(QCoreApplication::applicationPid());
    const auto peerBefore = processorSeconds(bob.process.processId());
    const auto began = Clock::elapsed();
    waitUntil([] { return false; }, std::chrono::seconds(seconds));
    const auto span = std::chrono::duration<double>(Clock::elapsed() - began).count();
    const auto ownPct = (processorSeconds(QCoreApplication::applicationPid()) - ownBefore) / span * 100;
    const auto peerPct = (processorSeconds(bob.process.processId()) - peerBefore) / span * 100;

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
