/*
 * Follows pictures from download to decoded image, with a development server that also plays the
 * media and distribution hosts. It checks the limits on decoded size, what each cache keeps, and
 * when a request is shared, repeated or sent without the token. Private pictures are tied to the
 * session held in their MediaImage, so a changed token ends their use. Faults queued on the server
 * stand in for replicas, redirects and forged copies, and the list of recorded requests shows
 * which route was taken.
 */
#include "core/services/media/MediaDelivery.h"
#include "core/services/media/images/ImageFileCache.h"
#include "core/services/media/images/MediaImage.h"
#include "core/services/media/images/PrivateImages.h"
#include "core/services/storage/MediaDiskCache.h"
#include "support/media/MediaTest.h"

#include <QCryptographicHash>

namespace jorvex {
namespace {

using devserver::Response;

class Images : public MediaTest {
protected:
    /// The development server plays the other hosts too.
    Images()
    {
        // The authority includes the port, without which addresses on these hosts would miss the
        // development server.
        for (const auto* host : hosts_)
            qputenv(host, QUrl(ApiConfig::origin()).authority().toUtf8());
    }
    // The environment belongs to the whole process, so the values would otherwise reach later
    // tests.
    ~Images() override { std::ranges::for_each(hosts_, qunsetenv); }

    // Captures the session at the time of the call; an image made before a change of token stays
    // with the old session.
    static MediaImage image(const QString& reference, bool cache = true)
    {
        return {
            .source = MediaReference::remote(reference), .cache = cache, .session = MediaSession::current()};
    }

    const QByteArray red = encodedPicture({40, 20}, Qt::red);

private:
    const std::array<const char*, 2> hosts_{"JORVEX_MEDIA_HOST", "JORVEX_DISTRIBUTION_HOST"};
};

// Plain bounds fit the picture inside them, and with the flag it covers them: 4000 by 3000 for 100
// by 100 gives 133 by 100. A bound of 0 sets no limit, and a side never falls below 1. Limits hold
// even when nothing is asked: 8192 by 8192 comes down to 4096 by 4096, and a side of 32768 to
// 16384.
TEST(ImageDecoding, SizesAreBoundedAndNeverEnlarged)
{
    const struct {
        QSize natural;
        DecodeBounds bounds;
        QSize decoded;
    } cases[] = {
        {{4000, 3000}, {{768, 2048}}, {768, 576}}, {{4000, 3000}, {{100, 100}, true}, {133, 100}},
        {{40, 30}, {{100, 100}, true}, {40, 30}},  {{4000, 3}, {{100, 0}}, {100, 1}},
        {{8192, 8192}, {}, {4096, 4096}},          {{32768, 10}, {{50, 50}, true}, {16384, 5}},
    };
    for (const auto& [natural, bounds, decoded] : cases)
        EXPECT_EQ(decodeSize(natural, bounds), decoded);
}

TEST(ImageDecoding, APhotoIsTurnedUpright)
{
    // Qt writes no orientation of its own, so the tag is put in by hand.
    const auto exif =
        QByteArray::fromHex("ffe100224578696600004d4d002a00000008000101120003000000010006000000000000");
    // Offset 2 is just after the marker that starts a JPEG, where such segments belong.
    const auto turned = encodedPicture({400, 200}, Qt::red, "jpeg").insert(2, exif);

    EXPECT_EQ(await(readChatImageBytesSize(turned)), QSize(200, 400));
    // The bounds apply to the upright picture of 200 by 400, giving 50 by 100; applied before the
    // turn, they would give 50 by 25.
    EXPECT_EQ(ImageDecoder(turned, {{50, 1000}}).next().image.size(), QSize(50, 100));
}

TEST_F(Images, BadPicturesFailAndAreNotKept)
{
    // A whole PNG header that announces 30,000 by 30,000 pixels.
    const auto huge =
        QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200007530000075300802000000e9456fed")
            .append(red.mid(33));
    const QByteArray vector = R"(<svg xmlns="http://www.w3.org/2000/svg" width="9" height="9"/>)";
    // The size comes from the header alone, so reading it succeeds even though loading must fail.
    // The header takes 33 bytes, which is why the real picture's data is joined from there.
    EXPECT_EQ(await(readChatImageBytesSize(huge)), QSize(30000, 30000));
    for (const auto& bytes : {huge, red.left(60), vector, QByteArray("<html>")}) {
        const auto path = hosted("images", "a.png", bytes);
        EXPECT_EQ(failureOf(loadMediaImage(image(path))), "Picture could not be decoded");
        // A bad file left on disk would be read again at the next view instead of being downloaded
        // anew.
        EXPECT_EQ(await(mediaDiskCacheProvider().getFile(path)), std::nullopt);
    }
    // The content decides the format, not the extension: this is a PNG.
    EXPECT_EQ(await(loadMediaImage(image(hosted("images", "mislabelled.jpg", red)))).naturalSize,
              QSize(40, 20));
}

TEST_F(Images, SecondViewMakesNoRequest)
{
    const auto path = hosted("images", "a.png", red);
    // Not awaited yet, so the second load starts while this one is running and has to share its
    // download.
    const auto first = loadMediaImage(image(path));
    await(loadMediaImage(image(path)));
    await(first);
    EXPECT_TRUE(recentlyDecoded(image(path)));

    const auto underOldSession = image(path);
    // The new token starts another session for the same user. Decoded pictures are no longer
    // offered, even to a holder of the old session, but the file on disk is, so the count stays at
    // one download.
    api().setToken(server.issueToken("alice", "another-device"));
    EXPECT_FALSE(recentlyDecoded(image(path)) || recentlyDecoded(underOldSession));
    EXPECT_EQ(failureOf(loadMediaImage(underOldSession)), "Media session expired");
    EXPECT_EQ(await(loadMediaImage(image(path))).image.pixelColor(0, 0), Qt::red);
    EXPECT_EQ(downloads().size(), 1);
}

TEST_F(Images, UncachedPictureLeavesNoFileAndIsRevalidated)
{
    const auto path = hosted("images", "a.png", red);
    await(loadMediaImage(image(path, false)));
    EXPECT_EQ(await(loadMediaImage(image(path, false))).naturalSize, QSize(40, 20));
    // The bytes and their ETag were kept outside the disk cache, which stays empty.
    EXPECT_THAT(downloads().last().header("If-None-Match").toStdString(), StartsWith("\""));
    EXPECT_EQ(await(mediaDiskCacheProvider().totalSize()), 0);

    auto forgetIt = Response::raw(304, {});
    // The kept bytes still answer this request, but must be dropped afterwards, so the next one
    // has no ETag to send. The mixed case checks that the directive is matched regardless of case.
    forgetIt.headers["Cache-Control"] = "No-Store";
    server.faults().answerWith("GET /uploads/*", forgetIt);
    EXPECT_EQ(await(imageBytes(path, MediaSession::current())), red);
    await(imageBytes(path, MediaSession::current()));
    EXPECT_EQ(downloads().last().header("If-None-Match"), "");
}

TEST_F(Images, ReplicaIsReadWithoutTheTokenAndMayFail)
{
    const auto session = MediaSession::current();
    session->delivery().configure({{"media_access_mode", "private"}, {"media_replica", true}});
    const auto ticket = ApiConfig::origin() + "/chat/" + QString(64, 'a') + "/480.png?token=t";
    // Two tickets are issued but the replica answers once, so the second read has to fall back to
    // the private upload.
    server.faults().answerWith("/message/media-delivery", QJsonObject{{"url", ticket}}, 2);
    server.faults().answerWith("GET /chat/*", Response::raw(200, "replica"));
    const auto path = hosted("images", "a.png", red) + "?w=480";

    EXPECT_EQ(await(imageBytes(path, session)), "replica");
    EXPECT_EQ(server.requests("/message/media-delivery").first().integer("width"), 480);
    // The ticket's own token is in the address; the user's must not go to another host.
    EXPECT_EQ(server.requests("GET /chat/*").first().bearerToken(), "");
    EXPECT_EQ(await(imageBytes(path, session)), red);
}

TEST_F(Images, AvatarCopyIsUsedOnlyWithItsDigestAndType)
{
    const auto sha = QString(QCryptographicHash::hash("copy", QCryptographicHash::Sha256).toHex());
    const auto copyUrl = ApiConfig::origin() + "/chat/avatars-v1/" + sha + "?q-signature=s";
    const struct {
        QString url;
        QByteArray body, type, expected;
    } cases[] = {
        {copyUrl, "copy", "image/png; x=y", "copy"},
        {copyUrl, "forged", "image/png", "origin"},
        {copyUrl, "copy", "image/svg+xml", "origin"},
        {copyUrl + "#x", "copy", "image/png", "origin"},
    };
    // A copy counts only if its bytes have the announced digest and its type is an accepted
    // picture type, with parameters ignored. Otherwise, as for an address with a fragment, the
    // upload itself is fetched.
    PublicImageService service(httpTransportProvider());
    Clock::freeze();
    for (const auto& [url, body, type, expected] : cases) {
        // Answers that a case did not use, such as the origin's after a good copy, would otherwise
        // stay queued for the next.
        server.faults().clear();
        server.faults().answerWith(
            "/app/distribution/avatars/AVATAR_1_2.png",
            Response::raw(200, toJsonBytes(QJsonObject{{"sha256", sha}, {"url", url}})));
        server.faults().answerWith("GET /chat/*", Response::raw(200, body, type));
        server.faults().answerWith("GET /uploads/*", Response::raw(200, "origin"));
        EXPECT_EQ(await(service.get(ApiConfig::origin() + "/uploads/avatars/AVATAR_1_2.png")), expected);
    }
    for (const auto& request : server.requests())
        EXPECT_EQ(request.bearerToken(), "");
}

TEST_F(Images, FileCacheSharesDownloadsAndStaysWithinItsCapacity)
{
    PublicImageService service(httpTransportProvider());
    ImageFileCache cache(scratchPath("avatars"), 2, service);
    const auto address = ApiConfig::getMediaUrl(hosted("avatars", "a.png", red));

    // The repeated address and "null" must cause no request of their own, and file() joins the
    // download begun here.
    cache.prefetchUrls({address, address, "null"});
    EXPECT_EQ(contentOf(await(cache.file(address))), red);
    await(cache.file(address));
    EXPECT_EQ(downloads().size(), 1);

    // Left running so that the second repair joins it: two calls add one download. The no-cache
    // header keeps a stale copy on the way from answering.
    const auto repair = cache.repair(address);
    await(cache.repair(address));
    ASSERT_EQ(downloads().size(), 2);
    EXPECT_EQ(downloads().last().header("Cache-Control"), "no-cache");

    for (int more = 0; more < 3; ++more)
        await(cache.file(ApiConfig::getMediaUrl(hosted("avatars", "a.png", red))));
    // The capacity counts files, not bytes: of the pictures asked for, two remain.
    EXPECT_EQ(await(cache.totalSize()), 2 * red.size());
}

TEST_F(Images, PublicPictureMayBeRedirected)
{
    auto redirect = Response::raw(302, "moved");
    // Leads to a public avatar; the result must be its bytes and not the "moved" of the redirect.
    redirect.headers["Location"] = hosted("avatars", "a.png", red).toUtf8();
    server.faults().answerWith("GET /old.png", redirect);
    EXPECT_EQ(await(mediaImageBytes(image("/old.png"))), red);
}

} // namespace
} // namespace jorvex
