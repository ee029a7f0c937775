/*
 * Sends files, videos, covers and photos to the development server and checks both what it stored
 * and which requests it took to get there. The fixture's helpers fill in the fixed parts of an
 * upload, and offsets() reads back from the request log where each chunk began. Faults are set
 * before the upload they are meant for, and held requests let a test change the file or the
 * account while a chunk is on its way. Counts and offsets add up over a whole test, so later
 * checks include the earlier uploads.
 */
#include "channel/Names.h"
#include "core/platform/HostChannels.h"
#include "core/services/media/images/ImageDecoding.h"
#include "core/services/media/upload/ChatPhoto.h"
#include "core/services/media/upload/ChatVideoUpload.h"
#include "core/services/media/upload/DesktopFileUpload.h"
#include "core/services/media/upload/UploadService.h"
#include "core/services/media/upload/VideoCover.h"
#include "support/media/MediaTest.h"

namespace jorvex {
namespace {

using devserver::Response;

class Uploads : public MediaTest {
protected:
    Task<ApiResponse<>> sendFile(const QString& path, ByteProgress onProgress = {})
    {
        // The name shown to the receiver differs from the one on disk. The content type checked
        // below, application/pdf, can only follow from this name.
        return uploadDesktopFile(&api(), {.path = path,
                                          .name = "report.pdf",
                                          .size = QFileInfo(path).size(),
                                          .requestId = QFileInfo(path).fileName(),
                                          .chatId = chatId,
                                          .onProgress = onProgress});
    }

    Task<UploadedVideo> sendVideo(const QString& path, ChatVideoUpload upload = {})
    {
        upload.path = path;
        upload.uploadId = "id";
        upload.chatId = chatId;
        return uploadChatVideo(&api(), upload);
    }

    QList<qint64> offsets(const QString& endpoint)
    {
        QList<qint64> offsets;
        for (const auto& request : server.requests(endpoint))
            offsets.append(request.part("offset").bytes.toLongLong());
        return offsets;
    }

    const QString chatId = server.as("alice").chatWith("bob");
    // One byte more than a chunk of 8 MiB, so a file upload takes two requests, at the offsets 0
    // and 8 MiB.
    const QByteArray twoChunks = noiseBytes(8 * MiB + 1);
};

TEST_F(Uploads, FileWithADroppedChunkArrivesWhole)
{
    server.faults().dropAnswer("/upload/desktop-chunk");
    qint64 done = 0;
    const auto reply =
        await(sendFile(scratchFile("a", twoChunks), [&](qint64 bytes, qint64) { done = bytes; }));

    // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of noise.
    EXPECT_TRUE(storedAt(reply.data["url"].string()) == twoChunks);
    // The first chunk was stored but its answer got lost, so it is sent again from offset 0 before
    // the second one follows.
    EXPECT_THAT(offsets("/upload/desktop-chunk"), ElementsAre(0, 0, 8 * MiB));
    EXPECT_EQ(server.requests().last().part("file").contentType, "application/pdf");
    EXPECT_EQ(done, twoChunks.size());
}

TEST_F(Uploads, FileStopsWhenItOrTheSessionChangesOrTheServerLosesCount)
{
    const auto path = scratchFile("a", twoChunks);
    const auto interrupted = [&](const std::function<void()>& meanwhile) {
        server.faults().hold("/upload/desktop-chunk");
        const auto upload = sendFile(path);
        // The change must happen while the first chunk is held at the server, so that the upload
        // finds out about it before its second chunk.
        waitUntil([&] { return server.faults().heldCount() == 1; });
        meanwhile();
        server.faults().release();
        return failureOf(upload);
    };

    // After a full first chunk the server claims to expect offset 0 again. Going on from there
    // would repeat the same chunk without end.
    server.faults().answerWith("/upload/desktop-chunk", QJsonObject{{"next", 0}});
    EXPECT_EQ(failureOf(sendFile(path)), "文件传输进度异常");
    EXPECT_EQ(interrupted([&] { QFile::resize(path, 9 * MiB); }), "传输期间文件已修改");
    EXPECT_EQ(interrupted([&] { become("bob"); }), "Media session expired");
    EXPECT_EQ(failureOf(sendFile(scratchFile("empty", {}))), "文件为空");
    // Three uploads sent one chunk each before they stopped, and the empty file sent none.
    EXPECT_THAT(offsets("/upload/desktop-chunk"), ElementsAre(0, 0, 0));

    // The last chunk is never sent twice.
    server.faults().dropAnswer("/upload/desktop-chunk");
    EXPECT_EQ(await(sendFile(scratchFile("small", "bytes"))).code, clientFailureCode);
    EXPECT_EQ(server.requestCount("/upload/desktop-chunk"), 4);
}

TEST_F(Uploads, VideoGoesInChunksAboveTwoMebibytes)
{
    // Exactly 2 MiB still goes in a single request. The stored name is made from the upload id and
    // the extension in lower case.
    await(sendVideo(scratchFile("a.MOV", noiseBytes(2 * MiB))));
    EXPECT_EQ(server.requests("/upload/video").first().part("file").fileName, "video_id.mov");

    const auto bytes = noiseBytes(2 * MiB + 1);
    QList<double> fractions;
    // With the clock standing still, exactly two fractions are reported: one below 1 while
    // sending, and 1 at the end.
    Clock::freeze();
    const auto video =
        await(sendVideo(scratchFile("a.mp4", bytes), {.onProgress = [&](double f) { fractions << f; }}));
    EXPECT_TRUE(storedAt(video.url) == bytes);
    EXPECT_THAT(offsets("/upload/video-chunk"), ElementsAre(0, 2 * MiB));
    EXPECT_THAT(fractions, ElementsAre(Lt(1.0), 1.0));
    EXPECT_EQ(video.thumbnail, "");
}

TEST_F(Uploads, VideoFallsBackToOneRequestWhereThereAreNoChunks)
{
    // There is one 404 for each of the two videos below, as neither tries a second chunk after it.
    server.faults().failWith("/upload/video-chunk", 404, 2);
    const auto bytes = noiseBytes(3 * MiB);
    const auto path = scratchFile("a.webm", bytes);
    EXPECT_TRUE(storedAt(await(sendVideo(path)).url) == bytes);

    // At 100 MiB the fallback is not open to the video: it fails with code 413, and the count
    // below shows that no second whole request went out.
    QFile::resize(path, 100 * MiB);
    EXPECT_THAT([&] { await(sendVideo(path)); },
                Throws<VideoUploadFailure>(Field(&VideoUploadFailure::code, 413)));
    EXPECT_EQ(server.requestCount("/upload/video"), 1);

    for (const auto& unusable :
         {scratchFile("a.mkv", "x"), scratchFile("b.mp4", {}), scratchPath("gone.mp4")})
        EXPECT_EQ(failureOf(sendVideo(unusable)), "Empty or unsupported video");
}

TEST_F(Uploads, BlackCoverIsReplacedByALaterFrame)
{
    const auto black = encodedPicture({64, 36}, Qt::black, "jpeg");
    const auto lit = encodedPicture({64, 36}, Qt::green, "jpeg");
    channel::Messenger host;
    host.setHandler(
        channel::workerChannel, [&](const channel::MethodCall& call, const channel::Reply& reply) {
            // Only the frame at three seconds is lit. The cover that comes with the upload and the
            // frames at other positions are black, so the lit one must have been looked for.
            reply(channel::MethodResult::success(call.arguments.toMap()["positionMs"] == 3000 ? lit : black));
        });
    hostChannelsProvider().attach(host);

    QByteArray shown;
    const auto video =
        await(sendVideo(scratchFile("a.mp4", "video"),
                        {.thumbnail = scratchFile("black.jpg", black),
                         .onCover = [&](const QString& path, auto) { shown = contentOf(path); }}));
    EXPECT_EQ(shown, lit);
    EXPECT_EQ(storedAt(video.thumbnail), lit);
    EXPECT_EQ(video.coverSize, QSize(64, 36));

    // A thumbnail that is already an address on the server is passed on unchanged, so the image
    // count stays at 1.
    EXPECT_EQ(await(sendVideo(scratchPath("a.mp4"), {.thumbnail = video.thumbnail})).thumbnail,
              video.thumbnail);
    EXPECT_EQ(server.requestCount("/upload/image"), 1);
}

TEST(VideoCover, HangingGrabIsGivenUp)
{
    Clock::freeze();
    // This task never completes, so only the time limit can end the sampling. The result is then
    // empty and not an error.
    const Completer<QByteArray> never;
    const auto cover = sampleVideoCover({}, [&](Duration) { return never.task(); });
    Clock::advance(4s);
    EXPECT_EQ(await(cover), "");
}

TEST_F(Uploads, ServiceNamesFilesWithoutTheirFolderAndAvatarsByContent)
{
    auto& service = uploadServiceProvider();
    const auto picture = encodedPicture({8, 8}, Qt::red);
    const auto path = scratchFile("cropped.jpg", picture);

    EXPECT_EQ(storedAt(await(service.uploadAvatar(path))), picture);
    // The file is called .jpg but holds a PNG, and the name that is sent follows the content.
    EXPECT_EQ(server.requests().last().part("file").fileName, "avatar.png");

    // The first upload is still running when the second one starts, and the second gets an empty
    // address at once.
    const auto first = service.uploadImage(path);
    EXPECT_EQ(await(service.uploadImage(path)), "");
    EXPECT_EQ(storedAt(await(first)), picture);
    EXPECT_EQ(server.requests().last().part("file").fileName, "cropped.jpg");

    EXPECT_EQ(storedAt(await(service.uploadVideo(scratchFile("a.MP4", "video")))), "video");
    EXPECT_EQ(await(service.uploadImage(scratchPath("gone.png"))), "");
    EXPECT_EQ(await(service.uploadImageData("no picture")), "");
}

TEST_F(Uploads, LargePhotoIsCompressedAndGetsAPreview)
{
    const auto bitmap = scratchFile("a.bmp", encodedPicture({3000, 2000}, Qt::red, "bmp"));
    // With true as the second argument the original is sent as it is, whatever its size.
    EXPECT_EQ(await(prepareChatPhoto(bitmap, true)).path, bitmap);

    Clock::freeze();
    // Both preparations run at the same frozen instant, so the time alone cannot tell their output
    // files apart.
    const auto twin = prepareChatPhoto(bitmap, false);
    const auto photo = await(prepareChatPhoto(bitmap, false));
    // The longer side is brought down to 2880, a factor of 0.96, which turns 2000 into 1920.
    EXPECT_EQ(photo.size, QSize(2880, 1920));
    EXPECT_NE(photo.path, await(twin).path);

    const auto preview = await(uploadPhotoPreview(&api(), photo.path, 200 * KiB, {480, 320}, {}, chatId));
    EXPECT_EQ(await(readChatImageBytesSize(storedAt(preview))), QSize(480, 320));
    EXPECT_EQ(await(uploadPhotoPreview(&api(), photo.path, 900, {480, 320}, {})), "");

    // Noise cannot be decoded as a JPEG, and then the original path comes back instead of an
    // error.
    const auto broken = scratchFile("b.jpg", noiseBytes(MiB));
    EXPECT_EQ(await(prepareChatPhoto(broken, false)).path, broken);
}

TEST_F(Uploads, LongPictureIsKeptUnlessItIsLargeAndCarriesMetadata)
{
    const QSize tall(1080, 2160);
    const auto kept = [&](const QByteArray& bytes, QSize size) {
        return await(keepLongPhotoOriginal(scratchFile("a.PNG", bytes), size));
    };
    EXPECT_TRUE(kept("Exif", tall));
    // Long means at least twice as high as wide: 2160 is exactly twice 1080, and 2159 just misses
    // it.
    EXPECT_FALSE(kept("small", {1080, 2159}));
    EXPECT_TRUE(kept(QByteArray(2 * MiB, '.'), tall));
    // The marker has nine letters and starts eight bytes before the end of the first mebibyte, so
    // its last letter lies beyond it. A search in separate blocks of that size would miss it.
    EXPECT_FALSE(kept(QByteArray(MiB - 8, '.') + "Photoshop", tall));
    EXPECT_NE(failureOf(keepLongPhotoOriginal(scratchPath("gone.png"), tall)), "");
}

TEST(PhotoPreview, IsForLargeJpegsThatDoNotBurn)
{
    // 163840 bytes are 160 KiB, the smallest size that gets a preview. The width 2000 shrinks to
    // 480, and 1000 to 240 with it.
    EXPECT_EQ(photoPreviewTarget(163'840, false, "jpg", {2000, 1000}), QSize(480, 240));
    // Scaled down, the height would be 0.36, but it is kept at one pixel at least.
    EXPECT_EQ(photoPreviewTarget(163'840, false, "jpeg", {4000, 3}), QSize(480, 1));
    EXPECT_FALSE(photoPreviewTarget(163'839, false, "jpg", {2000, 1000}));
    EXPECT_FALSE(photoPreviewTarget(MiB, true, "jpg", {2000, 1000}));
    EXPECT_FALSE(photoPreviewTarget(MiB, false, "png", {2000, 1000}));
    // This picture already fits into 480 by 320, so there is nothing to shrink.
    EXPECT_FALSE(photoPreviewTarget(MiB, false, "jpg", {480, 300}));
}

} // namespace
} // namespace jorvex
