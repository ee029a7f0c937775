/*
 * Covers the ways in which a video reaches the player: a downloaded clip, a streamed address, the
 * user's own original, or a local relay that serves a clip while it is still downloading. The
 * Videos tests use the development server and look at its downloads and at the temporary files
 * left behind. The Relay tests play the API host by hand, so they decide which bytes have arrived
 * when the player asks. Files belong to a controller, a relay or the session, so many checks
 * depend on which of these is still alive.
 */
#include "SlowServer.h"
#include "core/services/media/MediaDelivery.h"
#include "core/services/media/RecentUpload.h"
#include "core/services/media/video/MediaVideo.h"
#include "core/services/media/video/ShortStream.h"
#include "core/services/media/video/VideoProgressWatch.h"

namespace jorvex {
namespace {

class Videos : public MediaTest {
protected:
    static MediaVideoPtr open(const QString& path, VideoOptions options = {})
    {
        return await(mediaVideoController(MediaReference::remote(path), options));
    }

    /// What a player, which has no token, gets from the address.
    static QByteArray played(const MediaVideo& video)
    {
        // The request to a remote address carries no token, so the address alone has to be enough
        // to play the video.
        return video.url().isLocalFile() ? contentOf(video.url().toLocalFile())
                                         : await(httpTransportProvider().send({.url = video.url()})).body;
    }

    const QString path = hosted("videos", "a.mp4", "moving pictures");
};

TEST_F(Videos, SecondPlaybackCostsOneConditionalRequest)
{
    // The controller is destroyed at the end of this line, yet its clip stays on disk for the next
    // playback.
    EXPECT_EQ(played(*open(path)), "moving pictures");
    const auto again = open(path);
    EXPECT_EQ(played(*again), "moving pictures");
    ASSERT_EQ(downloads().size(), 2);
    EXPECT_NE(downloads().last().header("If-None-Match"), "");
    EXPECT_THAT(temporaryFiles(), SizeIs(1));
}

TEST_F(Videos, OnlyTheThreeNewestSoundClipsAreKeptUntilTheSessionEnds)
{
    // Neither a clip marked as failed nor one opened without the cache may outlive its controller,
    // and both are gone by the next check.
    open(path)->markFailed();
    open(path, {.cache = false});
    EXPECT_THAT(temporaryFiles(), IsEmpty());

    for (int count = 0; count < 4; ++count)
        open(hosted("videos", "a.mov", "clip"));
    EXPECT_THAT(temporaryFiles(), SizeIs(3));

    // The controller is still held when the account changes. It must lose its address anyway,
    // since its file is removed with the session.
    const auto playing = open(path);
    become("bob");
    EXPECT_TRUE(playing->url().isEmpty());
    EXPECT_THAT(temporaryFiles(), IsEmpty());
}

TEST_F(Videos, ChangedClipIsFetchedAgain)
{
    open(path);
    // Two answers are replaced, so the new bytes also come back if the opening asks a second time.
    server.faults().answerWith("GET /uploads/*", devserver::Response::raw(200, "recut"), 2);
    EXPECT_EQ(played(*open(path)), "recut");
    EXPECT_THAT(temporaryFiles(), IsEmpty());
}

TEST_F(Videos, KeepPlayingAcrossATokenExpiry)
{
    const auto downloaded = open(path, {.local = true});
    // The setting is switched on only after the first video was opened, so one is a local file and
    // the next a streamed address.
    server.setSetting("video_range_ticket", true);
    const auto streamed = open(path);
    const auto own = open(hosted("self/videos", "a.mp4", "moving pictures"));
    EXPECT_FALSE(streamed->url().isLocalFile() || own->url().isLocalFile());

    // All three addresses were handed out before the tokens expired, and a player cannot ask for
    // new ones. They have to work after the refresh as they are.
    server.expireTokens();
    ASSERT_TRUE(await(api().refreshTokenSilently()));
    for (const auto* video : {&downloaded, &streamed, &own}) {
        EXPECT_EQ(played(**video), "moving pictures");
        EXPECT_FALSE((*video)->url().toString().contains(api().token()));
    }
}

TEST_F(Videos, JustUploadedFileAndLegacyStreamNeedNoDownload)
{
    server.setSetting("media_access_mode", "legacy_public");
    EXPECT_EQ(open(path)->url(), ApiConfig::getMediaUrl(path));
    EXPECT_EQ(open(path, {.bufferShortClip = true})->url().host(), "127.0.0.1");

    const auto original = scratchFile("a.mp4", "moving pictures");
    RecentUpload::capture(original)->remember(path);
    EXPECT_EQ(open(path)->url(), QUrl::fromLocalFile(original));
    // The controller is gone by now. It may delete its own temporary files, but not the original,
    // which belongs to the user.
    EXPECT_TRUE(QFile::exists(original));
}

class Relay : public SlowServerTest {
protected:
    /// Starts a download of which only the first bytes have come.
    void start(qint64 total, const QByteArray& firstBytes, const QByteArray& tag = "\"v1\"",
               const QString& path = "/uploads/videos/a.mp4")
    {
        // Opening has to start first, because answer() waits for its request. It can be awaited
        // only afterwards, as it needs the headers of the answer.
        const auto opening = ShortStream::open(MediaSession::current(), ApiConfig::getMediaUrl(path));
        download =
            &answer("200 OK", {"Content-Length: " + QByteArray::number(total), "ETag: " + tag}, firstBytes);
        relay = await(opening);
    }

    Task<HttpResult> ask(MediaHeaders headers, const QByteArray& method = "GET", const QString& suffix = {})
    {
        return httpTransportProvider().send(
            {.method = method, .url = relay->url().toString() + suffix, .headers = headers});
    }

    QTcpSocket* download = nullptr;
    std::unique_ptr<ShortStream> relay;
};

TEST_F(Relay, ServesBytesAsTheyArriveAndKeepsTheClip)
{
    start(10, "0123");
    // Only four of the ten bytes are there, so this request stays open, while the one for bytes 1
    // to 2 can be answered at once.
    const auto whole = ask({{"Range", "bytes=0-"}});
    EXPECT_EQ(await(ask({{"Range", "bytes=1-2"}})).body, "12");
    EXPECT_FALSE(whole.isDone());

    download->write("456789");
    EXPECT_EQ(await(whole).body, "0123456789");
    EXPECT_EQ(await(whole).headers["content-range"], "bytes 0-9/10");
    // Once complete, the clip goes into the session's pool, which may happen shortly after the
    // player has its last byte.
    EXPECT_EVENTUALLY(MediaSession::current()->attached<ClipPool>().entries(), SizeIs(1));
}

TEST_F(Relay, AnswersOnlyItsPlayer)
{
    start(4, "0123");
    EXPECT_EQ(await(ask({}, "HEAD")).headers["content-type"], "video/mp4");
    // A clip of four bytes ends at offset 3. A range from 4 gets no bytes, only the total length.
    EXPECT_EQ(await(ask({{"Range", "bytes=4-"}})).headers["content-range"], "bytes */4");
    // An Origin header, a foreign host name, another method, a query and a changed path are each
    // enough for a 404.
    for (const auto& refused : {ask({{"Origin", "https://page.example"}}), ask({{"Host", "page.example"}}),
                                ask({}, "POST"), ask({}, "GET", "?a"), ask({}, "GET", "x")})
        EXPECT_EQ(await(refused).status, 404);
}

TEST_F(Relay, FetchesTheTailOfASlowClipApart)
{
    start(2 * MiB, "head");
    // The last three bytes start at 2097149, far beyond the four that have arrived. The relay does
    // not wait for them but asks the server a second time, from 1048576 onwards.
    const auto index = ask({{"Range", "bytes=-3"}});
    answer("206 Partial",
           {"ETag: \"v1\"", "Content-Range: bytes 1048576-2097151/2097152", "Content-Length: 1048576"},
           QByteArray(MiB - 3, '.') + "end");
    // The carriage return after the dash shows that the range is left open at its end.
    EXPECT_TRUE(lastRequest.contains("range: bytes=1048576-\r"));
    EXPECT_EQ(await(index).body, "end");

    // The main download never finished, so dropping the relay has to close its connection and
    // leave no partial clip.
    relay.reset();
    EXPECT_EVENTUALLY(download->state(), Eq(QAbstractSocket::UnconnectedState));
    EXPECT_THAT(temporaryFiles(), IsEmpty());
}

TEST_F(Relay, IsRefusedForWhatCannotBeKept)
{
    // A weak tag does not promise equal bytes, so parts from two requests could not be joined by
    // it.
    start(4, "0123", "W/\"v1\"");
    EXPECT_FALSE(relay);
    // The other path is needed because answer() skips a request that it has already answered.
    start(clipSizeLimit + 1, "0123", "\"v1\"", "/uploads/videos/b.mp4");
    EXPECT_FALSE(relay);
}

TEST_F(Relay, AccountSwitchInMidDownloadStopsItAndRemovesItsFiles)
{
    const auto video = mediaVideoController(MediaReference::remote("/uploads/videos/a.mp4"), {.local = true});
    const auto& socket = answer("200 OK", {"Content-Length: 10"}, "0123");
    // The file must exist before the account changes, or the check for its removal would prove
    // nothing.
    ASSERT_EVENTUALLY(temporaryFiles(), SizeIs(1));

    apiClientProvider().setToken("second");
    EXPECT_EQ(failureOf(video), "Media session expired");
    EXPECT_THAT(temporaryFiles(), IsEmpty());
    EXPECT_EVENTUALLY(socket.state(), Eq(QAbstractSocket::UnconnectedState));
}

TEST(RelayRange, IsClampedOrRefused)
{
    // In 1000 bytes the last hundred are 900 to 999. A longer suffix is cut to the whole, and an
    // end beyond the clip to 999.
    EXPECT_EQ(requestedRange("bytes=-100", 1000), ByteRange(900, 999));
    EXPECT_EQ(requestedRange("bytes=-5000", 1000), ByteRange(0, 999));
    EXPECT_EQ(requestedRange("bytes=900-5000", 1000), ByteRange(900, 999));
    // Refused are a start at the very end, a reversed range, several ranges, one without numbers
    // and another unit.
    for (const auto* header : {"bytes=1000-", "bytes=5-3", "bytes=0-1,5-6", "bytes=-", "lines=0-"})
        EXPECT_EQ(requestedRange(header, 1000), std::nullopt) << header;
}

TEST(VideoProgressWatch, FiresAfterTwelveSecondsWithoutProgress)
{
    Clock::freeze();
    VideoProgressWatch watch;
    int stalls = 0;
    const auto after = [&](VideoProgress progress, Duration wait) {
        watch.track(progress, [&] { ++stalls; });
        Clock::advance(wait);
        return stalls;
    };
    EXPECT_EQ(after({true, 1s}, 11s), 0);
    // The new position restarts the wait: 22 seconds have passed in all, but only 11 since the
    // last progress.
    EXPECT_EQ(after({true, 2s}, 11s), 0);
    // The same position again does not restart it, so 11 and 1 make the twelve seconds.
    EXPECT_EQ(after({true, 2s}, 1s), 1);
    EXPECT_EQ(after({true, 9s, 9s}, 60s), 1);
    watch.setPaused(true);
    EXPECT_EQ(after({true, 3s}, 60s), 1);
}

} // namespace
} // namespace jorvex
