/*
 * Checks how private uploads are read: token refresh, refused requests, the delivery mode, reuse
 * of a local original and the sweep at start. The PrivateRead tests run against the development
 * server, whose faults and settings they change before a read and whose request log they count
 * afterwards. The BrokenBody tests play the server themselves through answer(), which lets them
 * stop in the middle of a body. A read must be started before answer() is called, since that waits
 * for its request.
 */
#include "SlowServer.h"
#include "core/services/media/MediaService.h"
#include "core/services/media/PrivateMedia.h"
#include "core/services/media/RecentUpload.h"
#include "core/services/session/SystemSettingsService.h"
#include "core/utils/Directories.h"

namespace jorvex {
namespace {

using devserver::Response;
using PrivateRead = MediaTest;
using BrokenBody = SlowServerTest;

TEST_F(PrivateRead, ExpiredTokenIsRefreshedOnceWithinTheSameSession)
{
    const auto path = hosted("voices", "a.m4a", "sound");
    const auto session = MediaSession::current();
    server.expireTokens();

    // Both reads are started before either is awaited, so both meet the expired token and have to
    // share one refresh.
    const auto first = PrivateMedia::bytes(path);
    const auto second = PrivateMedia::bytes(path);
    EXPECT_EQ(await(first), "sound");
    EXPECT_EQ(await(second), "sound");
    EXPECT_EQ(server.requestCount("POST /auth/refresh"), 1);
    EXPECT_EQ(MediaSession::current(), session);

    server.clearLogs();
    // Five failures are more than the read uses up: it asks, refreshes, asks once more and then
    // reports the second 401.
    server.faults().failWith("GET /uploads/*", 401, 5);
    EXPECT_EQ(failureOf(PrivateMedia::bytes(path)), "Media request answered 401");
    EXPECT_EQ(downloads().size(), 2);
}

TEST_F(PrivateRead, RedirectIsNotFollowed)
{
    auto redirect = Response::raw(302, {});
    // The target is on the API's own host, so the test shows that even a redirect within that host
    // is left alone.
    redirect.headers["Location"] = (ApiConfig::baseUrl() + "/user/me").toUtf8();
    server.faults().answerWith("GET /uploads/*", redirect);

    EXPECT_EQ(failureOf(PrivateMedia::bytes("/uploads/images/a.png")), "Media request answered 302");
    EXPECT_EQ(server.requestCount("/user/me"), 0);
}

TEST_F(PrivateRead, NothingIsSentForAForeignAddressOrWithoutASession)
{
    EXPECT_EQ(failureOf(PrivateMedia::bytes("/api/v1/user/me")), "Expected private upload");

    const auto old = MediaSession::current();
    const QObject owner;
    int cleanUps = 0;
    // A second callback for the same owner replaces the first. Had both run, the count would be
    // 11, and had the first one won, 10.
    old->onEnd(&owner, [&] { cleanUps += 10; });
    old->onEnd(&owner, [&] { ++cleanUps; });
    api().clearToken();
    EXPECT_EQ(cleanUps, 1);
    EXPECT_THROW(old->onEnd(&owner, [] {}), MediaError);
    EXPECT_EQ(failureOf(PrivateMedia::bytes("/uploads/images/a.png")), "Sign in to view media");

    // Someone is signed in again here, so the refusal comes from the ended session passed as owner
    // and not from a lack of one.
    become("bob");
    EXPECT_EQ(failureOf(PrivateMedia::bytes("/uploads/images/a.png", {.owner = old})),
              "Media session expired");
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(PrivateRead, LegacyModeIsAskedWithoutTheTokenAndRemembered)
{
    Clock::freeze();
    auto& delivery = MediaSession::current()->delivery();
    server.setSetting("media_access_mode", "legacy_public");
    // This call is still under way when the next one starts, and both share its request. The third
    // call comes after the answer and uses the remembered mode.
    const auto first = delivery.legacyMode();
    EXPECT_TRUE(await(delivery.legacyMode()) && await(first) && await(delivery.legacyMode()));
    ASSERT_EQ(server.requestCount("/app/settings"), 1);
    EXPECT_EQ(server.requests().first().bearerToken(), "");

    // Private mode overrules the replica setting, although that is switched on in the same map.
    delivery.configure({{"media_access_mode", "private"}, {"media_replica", "true"}});
    EXPECT_FALSE(await(delivery.legacyMode()) || delivery.replicaEnabled());

    // After five minutes the mode is asked for again. When that request fails, the result is
    // legacy mode, even though configure() had set private mode before.
    Clock::advance(5min);
    server.faults().failWith("/app/settings", 500);
    EXPECT_TRUE(await(delivery.legacyMode()));
    EXPECT_EQ(server.requestCount("/app/settings"), 2);
}

TEST_F(PrivateRead, OwnOriginalIsUsedOnlyWhileItIsProvablyTheSame)
{
    const auto path = hosted("images", "a.png", "12345");
    const auto original = scratchFile("a.png", "12345");
    const auto target = scratchPath("copy");
    const auto copy = [&](const QString& reference) {
        return await(PrivateMedia::copyLocalDragOriginal(reference, target, MediaSession::current(), false));
    };
    const auto record = RecentUpload::capture(original);
    record->remember(path);
    EXPECT_TRUE(copy(path));
    EXPECT_EQ(contentOf(target), "12345");
    // Before the local file is used, the server is still asked for a single byte of the upload.
    EXPECT_EQ(downloads().last().header("Range"), "bytes=0-0");

    // The upload has six bytes and the local original five, so the lengths alone rule the copy
    // out.
    const auto longer = hosted("images", "a.png", "123456");
    record->remember(longer);
    EXPECT_FALSE(copy(longer));

    QFile file(original);
    // The size and the bytes stay the same and only the modification time moves, which is enough
    // to end the match.
    ASSERT_TRUE(file.open(QIODevice::Append) &&
                file.setFileTime(Clock::now().addDays(-1), QFile::FileModificationTime));
    EXPECT_FALSE(copy(path));

    // A fresh capture makes the record valid again, so that the refusal below can only come from
    // the change of account.
    RecentUpload::capture(original)->remember(path);
    become("bob");
    EXPECT_FALSE(copy(path));
}

TEST_F(PrivateRead, StartSweepsLeftoversAndFollowsTheServerSettings)
{
    ensureDirectory(appTempDirectory() + "/private-playback-abc/inner");
    ensureDirectory(appTempDirectory() + "/jorvex-emoji-abc");
    ensureDirectory(appTempDirectory() + "/someone-elses");
    // A picture dragged out shortly before a crash, and a voice note that still waits to be sent again.
    for (const auto* name : {"jorvex-image-1.png", "jorvex-video-2.mp4", "voice_3.m4a"})
        QFile(appTempDirectory() + '/' + name).open(QIODevice::WriteOnly);
    startMediaServices();
    EXPECT_THAT(temporaryFiles(), ElementsAre("someone-elses", "voice_3.m4a"));

    server.setSetting("video_range_ticket", true);
    signIn("alice");
    await(systemSettingsServiceProvider().getSettings(true));
    EXPECT_TRUE(mediaServiceProvider().delivery().rangeTicketsEnabled());
}

TEST_F(BrokenBody, IsAClearErrorAndLeavesNoFile)
{
    // The server ends a body by closing the connection. An answer that its headers alone condemn, the client
    // must stop by itself, and the server waits for it to do so.
    const struct {
        QByteArray status;
        QByteArrayList headers;
        QString error;
        bool refusedOnItsHeaders = false;
    } cases[] = {
        {"200 OK", {}, ""},
        {"206 Partial", {"Content-Range: bytes 0-4/5"}, ""},
        {"200 OK", {"Content-Length: 6"}, "Incomplete media"},
        {"206 Partial", {"Content-Range: bytes 0-3/4"}, "Incomplete media"},
        {"206 Partial", {"Content-Range: bytes 0-4/9"}, "Incomplete media range", true},
        {"206 Partial", {"Content-Range: bytes 1-5/6"}, "Incomplete media range", true},
        {"200 OK", {"Content-Length: 1073741825"}, "Media too large", true},
    };
    const auto dropped = [](const QTcpSocket& socket) {
        return waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; });
    };
    int file = 0;
    // Each body has five bytes. So a length of 6 leaves it short, the range 0-3/4 makes it one
    // byte too long, 0-4/9 is only a part, and 1-5/6 does not begin at the start. The length
    // 1073741825 is one byte above 1 GiB.
    for (const auto& [status, headers, error, refusedOnItsHeaders] : cases) {
        const auto target = scratchPath("target");
        // Every case needs its own path, because answer() passes over a request that it has seen
        // before.
        const auto download = PrivateMedia::download(QString("/uploads/files/%1").arg(++file), target);
        auto& socket = answer(status, headers, "12345");
        if (!refusedOnItsHeaders)
            socket.disconnectFromHost();
        EXPECT_EQ(failureOf(download), error) << headers.join().toStdString();
        // Removing the file succeeds only if it exists, so this checks for it and also clears the
        // target for the next case.
        EXPECT_EQ(QFile::remove(target), error.isEmpty());
        if (refusedOnItsHeaders)
            EXPECT_TRUE(dropped(socket)) << headers.join().toStdString();
    }

    // No length is announced here, so the limit can only be noticed by counting the bytes as they
    // arrive: the fifth one exceeds it.
    const auto endless = PrivateMedia::bytes("/uploads/files/a", {.limit = 4});
    const auto& socket = answer("200 OK", {}, "12345");
    EXPECT_EQ(failureOf(endless), "Media too large");
    EXPECT_TRUE(dropped(socket));
}

TEST_F(BrokenBody, SilenceEndsTheRead)
{
    Clock::freeze();
    qint64 received = 0;
    const auto download = PrivateMedia::download("/uploads/files/a", scratchPath("target"),
                                                 {.progress = [&](qint64 done, qint64) { received = done; }});
    answer("200 OK", {"Content-Length: 10"}, "12345");
    // The clock may jump only once the five bytes have come in. Otherwise the sixty seconds would
    // not be a silence in the middle of the body.
    ASSERT_EVENTUALLY(received, Eq(5));
    Clock::advance(60s);
    EXPECT_EQ(failureOf(download), "Media request timed out");
}

} // namespace
} // namespace jorvex
