// Alice in the real window, in a meeting over the media server whose other members are peer processes.

#include "bench/Measuring.h"
#include "core/router/AppSnackBar.h"
#include "core/services/rtc/RtcEngine.h"
#include "domain/meeting/MeetingMediaSession.h"
#include "support/journey/Journey.h"
#include "support/rtc/Listening.h"
#include "support/rtc/MediaServerProcess.h"
#include "support/rtc/MeetingPeer.h"
#include "support/rtc/NoCamera.h"
#include "support/rtc/NoSoundServer.h"
#include "support/rtc/ProcessorTime.h"
#include "support/rtc/ServedRooms.h"
#include "tools/devserver/MediaRooms.h"
#include "tools/devserver/model/Calls.h"
#include "tools/devserver/model/Meetings.h"

#include <QTest>
#include <QVideoSink>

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
        return aliceJoins(devserver::startMeeting(server.backend(), group, server.userId("alice"), "Summit"));
    }
    const devserver::Meeting& aliceJoins(const devserver::Meeting& meeting)
    {
        signIn("alice");
        openChat("Hikers");
        click("meetingBanner > Join");
        click("meetingJoin");
        EXPECT_EVENTUALLY(textOf("meetingChipRtc"), "RTC：Connected");
        return meeting;
    }

    /// A member in a peer process who shows a picture of one colour.
    std::unique_ptr<PeerProcess> colouredPeer(const devserver::Meeting& meeting, const QString& name,
                                              const QString& colour, double pitch)
    {
        auto peer = startMeetingPeer(JORVEX_MEETING_PEER_PROGRAM, {.username = name,
                                                                   .password = server.password(),
                                                                   .meetingId = meeting.id,
                                                                   .pitch = pitch,
                                                                   .picture = colour,
                                                                   .speaker = name + "_speaker"});
        EXPECT_EVENTUALLY(peer->says("connected"), true) << peer->lines().toStdString();
        return peer;
    }

    /// Whether the member's tile is on screen and draws the member's picture there, and goes on drawing it:
    /// the window shows the colour in the tile, and its view paints new frames.
    AssertionResult tileDraws(const QString& name, QColor colour)
    {
        const auto tile = "meetingTile-" + server.userId(name);
        // The page scrolls to the tile, as a user would.
        auto& body = item("meetingBody");
        const std::function<QQuickItem*(QQuickItem*)> inside = [&](QQuickItem* within) -> QQuickItem* {
            for (auto* child : within->childItems())
                if (auto* found = child->objectName() == tile ? child : inside(child))
                    return found;
            return nullptr;
        };
        // The grid may still be laying itself out anew, so the page is scrolled until the tile is in view.
        const auto scrolledTo = [&] {
            auto* shown = inside(&body);
            if (!shown)
                return false;
            const auto top = shown->mapToItem(body.property("contentItem").value<QQuickItem*>(), {}).y();
            const auto range = body.property("contentHeight").toReal() - body.height();
            body.setProperty("contentY", std::clamp(top - 8, 0.0, std::max(range, 0.0)));
            return shows(tile);
        };
        if (!waitUntil(scrolledTo, 10s))
            return AssertionFailure()
                   << name.toStdString()
                   << (inside(&body) ? "'s tile cannot be scrolled into view" : " has no tile");
        item(tile);
        const auto drawn = [&] {
            const auto area = rectOf(tile);
            const auto picture = window().grabWindow();
            const auto scale = picture.width() / qreal(window().width());
            int near = 0;
            // The upper middle of the tile, clear of the name in its lower left corner.
            for (const auto [x, y] : {std::pair{0.5, 0.3}, {0.3, 0.4}, {0.7, 0.4}, {0.5, 0.5}}) {
                const QColor seen = picture.pixel(
                    QPointF(area.left() + x * area.width(), area.top() + y * area.height()).toPoint() *
                    scale);
                near += std::abs(seen.red() - colour.red()) < 60 &&
                        std::abs(seen.green() - colour.green()) < 60 &&
                        std::abs(seen.blue() - colour.blue()) < 60;
            }
            return near == 4;
        };
        if (!waitUntil(drawn, 10s))
            return AssertionFailure()
                   << name.toStdString() << "'s tile does not draw " << colour.name().toStdString();
        auto* sink =
            qobject_cast<QVideoSink*>(item(tile + " > rtcVideoFrames").property("sink").value<QObject*>());
        if (!sink)
            return AssertionFailure() << name.toStdString() << "'s tile has no video surface";
        // A paused view paints nothing more however long it is watched; a busy machine only paints slower.
        int frames = 0;
        const auto counting = QObject::connect(sink, &QVideoSink::videoFrameChanged, [&] { ++frames; });
        waitUntil([&] { return frames >= 5; }, 5s);
        QObject::disconnect(counting);
        if (frames < 5)
            return AssertionFailure()
                   << name.toStdString() << "'s tile painted " << frames << " frames in 5 s";
        if (!drawn())
            return AssertionFailure() << name.toStdString() << "'s tile stopped drawing its picture";
        return AssertionSuccess();
    }
    AssertionResult everyTileDraws(const std::vector<std::pair<QString, QColor>>& members)
    {
        for (const auto& [name, colour] : members)
            if (auto drawn = tileDraws(name, colour); !drawn)
                return drawn;
        return AssertionSuccess();
    }

    MediaServerProcess media;
    QString group;
};

TEST_F(MeetingLiveJourney, EachTileDrawsItsMembersPictureThroughEveryRebuildOfTheGrid)
{
    const auto& meeting = devserver::startMeeting(server.backend(), group, server.userId("alice"), "Summit");
    // Bob and Carol are in the room before Alice, Dave comes after her.
    auto bob = colouredPeer(meeting, "bob", "red", 550);
    auto carol = colouredPeer(meeting, "carol", "blue", 660);
    ASSERT_FALSE(HasFailure());
    aliceJoins(meeting);
    ASSERT_FALSE(HasFailure());
    auto dave = colouredPeer(meeting, "dave", "green", 770);
    std::vector<std::pair<QString, QColor>> members{
        {"bob", Qt::red}, {"carol", Qt::blue}, {"dave", Qt::green}};
    EXPECT_TRUE(everyTileDraws(members)) << "with those who came before her and after";

    // A member comes and goes: the grid lays itself out anew twice.
    auto erin = colouredPeer(meeting, "erin", "white", 880);
    members.emplace_back("erin", Qt::white);
    EXPECT_TRUE(everyTileDraws(members)) << "once Erin came";
    erin->process.closeWriteChannel();
    waitUntilGone("meetingTile-" + server.userId("erin"));
    members.pop_back();
    EXPECT_TRUE(everyTileDraws(members)) << "once Erin left";

    // The window narrows to two columns and widens again.
    const auto size = window().size();
    resize(800, 600);
    EXPECT_TRUE(everyTileDraws(members)) << "in a narrow window";
    resize(size);
    EXPECT_TRUE(everyTileDraws(members)) << "in a wide window again";

    // The meeting is minimised and opened again.
    click("meetingMinimize");
    waitUntilGone("meetingPage");
    openChat("Hikers");
    click("meetingPillOpen");
    item("meetingPage");
    EXPECT_TRUE(everyTileDraws(members)) << "once the meeting was opened again";
}

TEST_F(MeetingLiveJourney, AMemberWhoLeavesAndComesBackTwiceIsSeenAndHeardByThoseWhoStayed)
{
    const auto& meeting = aliceJoinsHerMeeting();
    ASSERT_FALSE(HasFailure());
    auto bob = colouredPeer(meeting, "bob", "red", 550);
    auto carol = colouredPeer(meeting, "carol", "blue", 660);
    ASSERT_FALSE(HasFailure());
    const std::vector<std::pair<QString, QColor>> members{{"bob", Qt::red}, {"carol", Qt::blue}};
    ASSERT_TRUE(everyTileDraws(members));
    ASSERT_TRUE(playsOnly("speaker", {550, 660}, {440}));

    auto& rooms = server.backend().state<devserver::MediaRooms>();
    const auto carolsTile = "meetingTile-" + server.userId("carol");
    for (int round = 1; round <= 2; ++round) {
        // Her seat is vacated, and the room's pin with it: the one she had lets nobody in any more.
        const auto pin = rooms.roomPin(meeting.room());
        carol->tell("leave");
        waitUntilGone(carolsTile);
        EXPECT_NE(rooms.roomPin(meeting.room()), pin);
        EXPECT_TRUE(playsOnly("speaker", {550}, {440, 660})) << "round " << round;

        carol->tell("join");
        ASSERT_TRUE(waitUntil([&] { return carol->said.count("connected") == round + 1; }, 60s))
            << carol->lines().toStdString();
        EXPECT_TRUE(everyTileDraws(members)) << "round " << round;
        EXPECT_TRUE(playsOnly("speaker", {550, 660}, {440})) << "round " << round;
        EXPECT_TRUE(playsOnly("bob_speaker", {440, 660}, {550})) << "round " << round;
        EXPECT_FALSE(shows("meetingUnreceived")) << textOf("meetingUnreceived").toStdString();
    }
    EXPECT_EQ(bob->said.count("connected"), 1) << "Bob stayed throughout: " << bob->lines().toStdString();
    EXPECT_EQ(textOf("meetingChipRtc"), "RTC：Connected");
}

TEST_F(MeetingLiveJourney, ACallToAMemberInAMeetingFindsHimBusyAndSaysSoAsItsRecordDoes)
{
    const auto& meeting = devserver::startMeeting(server.backend(), group, server.userId("alice"), "Summit");
    auto bob = colouredPeer(meeting, "bob", "red", 550);
    ASSERT_FALSE(HasFailure());
    server.as("alice").chatWith("bob");
    signIn("alice");
    openChat(server.user("bob").nickname);
    QStringList told;
    auto& bar = appSnackBarProvider();
    const auto telling = QObject::connect(&bar, &AppSnackBar::changed, [&] {
        if (!bar.text().isEmpty() && (told.isEmpty() || told.back() != bar.text()))
            told << bar.text();
    });

    // His client answers at once, while Alice's is still entering the call's room.
    click("composerTools");
    click("Voice Call");
    const auto lastEndReason = [&] {
        const auto& calls = server.backend().state<devserver::Calls>().all;
        return calls.empty() ? QString() : calls.back().endReason;
    };
    EXPECT_EVENTUALLY(lastEndReason(), "busy");
    item("Voice Call Busy");
    EXPECT_EVENTUALLY(told.contains("Call ended"), true) << told.join(" | ").toStdString();
    EXPECT_EVENTUALLY(RtcEngine::ownership().owner() == nullptr, true);
    EXPECT_FALSE(waitUntil([&] { return told.size() > 1; }, 3s))
        << "a busy callee is no failed call: " << told.join(" | ").toStdString();
    QObject::disconnect(telling);

    // Nothing rang for him, and his meeting kept its media.
    EXPECT_FALSE(bob->says("rings")) << bob->lines().toStdString();
    EXPECT_EQ(bob->said.count("connected"), 1) << bob->lines().toStdString();
}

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

TEST_F(MeetingLiveJourney, WithNoSoundServerEveryPictureStaysAndThePageNamesTheSpeakerAndTheMicrophone)
{
    const auto& meeting = devserver::startMeeting(server.backend(), group, server.userId("alice"), "Summit");
    auto bob = colouredPeer(meeting, "bob", "red", 550);
    ASSERT_FALSE(HasFailure());
    // Alice's window reaches no sound server, so that neither her speaker nor her microphone opens; Bob's
    // process has one.
    const NoSoundServer nowhere;
    aliceJoins(meeting);
    ASSERT_FALSE(HasFailure());

    EXPECT_EVENTUALLY(textOf("meetingDeviceProblem"),
                      "The speaker cannot be used.\nThe microphone cannot be used.");
    EXPECT_TRUE(tileDraws("bob", Qt::red)) << "she sees Bob";
    EXPECT_TRUE(
        waitUntil([&] { return !bob->said.filter(QRegularExpression("^sees \\w+ smpte$")).isEmpty(); }, 20s))
        << "he sees her: " << bob->lines().toStdString();
    auto* own =
        qobject_cast<QVideoSink*>(item("meetingTileOwn > rtcVideoFrames").property("sink").value<QObject*>());
    ASSERT_TRUE(own) << "her own tile shows her camera";
    int frames = 0;
    QObject::connect(own, &QVideoSink::videoFrameChanged, own, [&] { ++frames; });
    EXPECT_TRUE(waitUntil([&] { return frames >= 5; }, 10s))
        << "her own tile painted " << frames << " frames";
    EXPECT_EQ(textOf("meetingMediaConnection"), "Connected") << "the link itself is up";
    // Without a microphone, 静音 says so and does nothing; the camera's controls work.
    auto& microphone = item("meetingMicrophone");
    EXPECT_FALSE(microphone.isEnabled());
    EXPECT_EQ(microphone.property("tip").toString(), "The microphone cannot be used.");
    QTest::mouseClick(&window(), Qt::LeftButton, {}, rectOf("meetingMicrophone").center().toPoint());
    EXPECT_TRUE(shows("meetingMicrophone > Mute"));
    EXPECT_FALSE(meetingMediaSessionProvider().isAudioMuted());
    EXPECT_TRUE(item("meetingCamera").isEnabled());
    setLanguage(AppLanguage::zhCN);
    EXPECT_EVENTUALLY(textOf("meetingDeviceProblem"), "扬声器无法使用\n麦克风无法使用");
    EXPECT_EVENTUALLY(item("meetingMicrophone").property("tip").toString(), "麦克风无法使用");
    screenshots("meeting-live-no-sound-server");
}

TEST_F(MeetingLiveJourney, WithNoCameraAtAllTheCamerasControlsSaySoAndDoNothing)
{
    nameNoCamera();
    aliceJoinsHerMeeting();
    ASSERT_FALSE(HasFailure());

    EXPECT_EVENTUALLY(textOf("meetingDeviceProblem"), "The camera cannot be used.");
    auto& media = meetingMediaSessionProvider();
    const bool videoMuted = media.isVideoMuted();
    for (const auto* control : {"meetingCamera", "meetingSwitchCamera"}) {
        EXPECT_FALSE(item(control).isEnabled()) << control;
        EXPECT_EQ(item(control).property("tip").toString(), "The camera cannot be used.") << control;
        QTest::mouseClick(&window(), Qt::LeftButton, {}, rectOf(control).center().toPoint());
    }
    EXPECT_EQ(media.isVideoMuted(), videoMuted) << "the camera was not toggled";
    EXPECT_TRUE(item("meetingMicrophone").isEnabled()) << "the microphone works";
    EXPECT_EQ(textOf("meetingMediaConnection"), "Connected");
    setLanguage(AppLanguage::zhCN);
    EXPECT_EVENTUALLY(item("meetingCamera").property("tip").toString(), "摄像头无法使用");
    screenshots("meeting-live-no-camera");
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
