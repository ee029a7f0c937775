/*
 * Checks how a video is opened, tried again, resumed and given up. The tests play the player: they
 * wait for an address, then report opened(), progressed() or fail(), and move the frozen clock to
 * make a stall. What happens next depends on the source, the file size and the recovery mode, and
 * the position last reached has to survive the change of address. The end of a session ends the
 * attempts too.
 */
#include "shared/viewer/VideoPlayback.h"

#include "core/utils/BuildInfo.h"
#include "shared/viewer/Viewers.h"
#include "support/media/MediaTest.h"

namespace jorvex {
namespace {

/// The test plays the player's part.
class Playback : public MediaTest {
protected:
    void start(const QVariant& source, qint64 fileSize,
               VideoPlayback::Recovery recovery = VideoPlayback::Quick)
    {
        Clock::freeze();
        video.emplace();
        video->setSource(source);
        video->setProperty("fileSize", fileSize);
        video->setProperty("recovery", recovery);
        // Nothing creates the object from QML here, so the test completes it itself, after the
        // properties that the first attempt depends on are set.
        video->componentComplete();
    }

    bool getsAnAddress()
    {
        // Waits for either outcome: true means there is an address to play, false that the video
        // has been given up.
        return waitUntil([&] { return video->hasFailed() || !video->url().isEmpty(); }) &&
               !video->hasFailed();
    }

    const QString path = hosted("videos", "a.mp4", "moving pictures");
    std::optional<VideoPlayback> video;
};

TEST_F(Playback, HowOftenAVideoIsTriedDependsOnWhatItIs)
{
    // A private video gets three attempts when small and two when large. A public address and a
    // local file get one, and an empty source none.
    const struct {
        QVariant source;
        qint64 size;
        int attempts;
    } cases[] = {
        {path, 10 * MiB, 3},
        {path, 100 * MiB, 2},
        {"https://" + buildInfo::distributionHost() + "/a.mp4", MiB, 1},
        {QVariant::fromValue(MediaReference::localFile("/a.mp4")), MiB, 1},
        {"", MiB, 0},
    };
    for (const auto& [source, size, expected] : cases) {
        start(source, size);
        // The second round follows retry(), which must give the full number of attempts back.
        for (int round = 0; round < 2; ++round, video->retry()) {
            int attempts = 0;
            for (; getsAnAddress(); ++attempts)
                video->fail();
            EXPECT_EQ(attempts, expected) << size;
        }
    }
}

TEST_F(Playback, AStalledVideoGoesOnWhereItWasAndAPausedOneIsLeftAlone)
{
    start(path, MiB);
    ASSERT_TRUE(getsAnAddress());
    video->opened();
    video->progressed(false, 3000, 8000);
    // A paused video makes no progress either, so standing still for a minute must not count as a
    // stall.
    Clock::advance(60s);
    EXPECT_TRUE(video->isReady());

    video->progressed(true, 3000, 8000);
    Clock::advance(12s);
    EXPECT_FALSE(video->isReady());
    // A player reports zero while it changes its source. That must not overwrite the 3000 at which
    // the video is to go on.
    video->progressed(false, 0, 0);
    ASSERT_TRUE(getsAnAddress());
    EXPECT_EQ(video->resumeAt(), 3000);

    Clock::advance(12s);
    EXPECT_TRUE(video->isDownloading()) << "the second attempt never opened";
    ASSERT_TRUE(getsAnAddress());
    // Another user signs in, and the video fails at once even though it has an address.
    become("bob");
    EXPECT_TRUE(video->hasFailed());
}

TEST_F(Playback, APatientVideoIsOpenedOnceMoreAfterAStallThenDownloadedIfPrivate)
{
    const auto stallAt = [&](qint64 position) {
        video->opened();
        video->progressed(true, position, 8000);
        Clock::advance(12s);
    };
    const struct {
        QVariant source;
        bool downloads;
    } cases[] = {
        {path, true},
        {"https://" + buildInfo::distributionHost() + "/a.mp4", false},
    };
    for (const auto& [source, downloads] : cases) {
        // However large: a patient private video is downloaded, not given up.
        start(source, 100 * MiB, VideoPlayback::Patient);
        ASSERT_TRUE(getsAnAddress());
        stallAt(3000);
        EXPECT_FALSE(video->isDownloading()) << "the first stall opens it as it was";
        ASSERT_TRUE(getsAnAddress());
        EXPECT_EQ(video->resumeAt(), 3000);

        stallAt(4000);
        EXPECT_EQ(video->isDownloading(), downloads);
        if (downloads) {
            ASSERT_TRUE(getsAnAddress());
            EXPECT_EQ(video->resumeAt(), 4000);
        } else {
            EXPECT_TRUE(video->hasFailed()) << "a public video has no copy to fall back on";
        }
    }
}

TEST_F(Playback, APatientVideoWaitsFifteenSecondsToOpenAndBuffersOfflineOnRequest)
{
    start(path, MiB, VideoPlayback::Patient);
    ASSERT_TRUE(getsAnAddress());
    Clock::advance(14s);
    EXPECT_FALSE(video->hasFailed());
    EXPECT_TRUE(video->isBufferable());
    // Together with the 14 seconds above this makes 15, the limit for opening.
    Clock::advance(1s);
    EXPECT_TRUE(video->isDownloading()) << "a private video that does not open is downloaded";
    ASSERT_TRUE(getsAnAddress());
    EXPECT_FALSE(video->isBufferable()) << "it is local now";

    // Starts over from the server's address, not from the downloaded copy, so there is something
    // to buffer again.
    video->retry();
    ASSERT_TRUE(getsAnAddress());
    video->opened();
    video->progressed(true, 2000, 8000);
    video->bufferOffline();
    EXPECT_TRUE(video->isDownloading());
    ASSERT_TRUE(getsAnAddress());
    EXPECT_EQ(video->resumeAt(), 2000) << "it goes on from where it was";

    // Once the session has ended, no attempt can succeed, so none is made.
    become("bob");
    video->retry();
    // Read without waiting: the retry fails on the spot and leaves no address behind.
    EXPECT_TRUE(video->hasFailed());
    EXPECT_TRUE(video->url().isEmpty());
}

TEST_F(Playback, TheUsersOwnVideoThatFailedLocallyIsTriedFromTheServer)
{
    start(QVariant::fromValue(MediaReference::localFile("/gone.mp4")), MiB);
    ASSERT_TRUE(getsAnAddress());
    video->fail();
    // A new source starts afresh after the failure, and the address it gives is a downloaded copy
    // of the server's video.
    video->setSource(path);
    ASSERT_TRUE(getsAnAddress());
    EXPECT_EQ(contentOf(video->url().toLocalFile()), "moving pictures");
}

TEST(PlayerTime, GainsItsHoursAtOneHour)
{
    // One millisecond short of an hour is cut down to 59:59, not rounded up. 3723 seconds are 1
    // hour, 2 minutes and 3 seconds, and the hours appear with two digits.
    EXPECT_EQ(Viewers::formatDuration(3'599'999), "59:59");
    EXPECT_EQ(Viewers::formatDuration(3'723'000), "01:02:03");
}

TEST(PlayerTime, APlayersClockCountsWholeMinutesWithoutHours)
{
    const struct {
        qint64 milliseconds;
        const char* clock;
    } cases[] = {
        {0, "0:00"}, {3'999, "0:03"}, {75'000, "1:15"}, {3'725'000, "62:05"}, {-5, "0:00"},
    };
    for (const auto& [milliseconds, clock] : cases)
        EXPECT_EQ(Viewers::formatClock(milliseconds), clock) << milliseconds;
}

} // namespace
} // namespace jorvex
