/*
 * Checks how pictures and videos leave the app on the desktop, through the clipboard or into a
 * file. The clipboard tests put a scripted handler in the host's place on the clipboard channel,
 * so a copy runs from media reference to channel call and its arguments can be read back. The
 * saving tests use a hosted or local source and a real target file, then look at the target, the
 * downloads and the temporary files.
 */
#include "channel/Names.h"
#include "core/platform/HostChannels.h"
#include "shared/files/DesktopClipboard.h"
#include "shared/files/DesktopMedia.h"
#include "support/files/ScriptedFileChooser.h"
#include "support/media/MediaTest.h"
#include "support/server/Retries.h"

namespace jorvex {
namespace {

const auto redGif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP8AAAAAACH5BAAAAAAALAAAAAABAAEAAAICRAEAOw==");

TEST(DesktopFiles, ExtensionsFollowContentOrAKnownName)
{
    // The signature decides, and what matches none becomes png. RIFF alone does not make a webp:
    // WEBP must stand at byte 8, so WAVE falls back, and so does the last entry, whose ten bytes
    // end before that word is complete.
    const std::pair<QByteArray, QString> pasted[] = {
        {"GIF89a", "gif"},       {"\xFF\xD8\xFF\xE0", "jpg"}, {"RIFF1234WEBP", "webp"},
        {"RIFF1234WAVE", "png"}, {"RIFF1234WE", "png"},
    };
    for (const auto& [bytes, extension] : pasted)
        EXPECT_EQ(clipboardImageExtension(bytes), extension);

    // The query is dropped before the extension is read and the case is lowered, so a.MOV?x=1.png
    // gives mov. A missing or unknown extension falls back to mp4 for a video and jpg for a
    // picture, and a data address goes by its declared type.
    const std::tuple<QString, bool, QString> saved[] = {
        {"/uploads/videos/a.MOV?x=1.png", true, "mov"},
        {"/uploads/videos/clip", true, "mp4"},
        {"/uploads/images/a.tiff", false, "jpg"},
        {"data:image/png;base64,AAAA", false, "png"},
    };
    for (const auto& [source, isVideo, extension] : saved)
        EXPECT_EQ(desktopMediaExtension(MediaReference::own(source), isVideo), extension);
}

class ImageCopy : public MediaTest {
protected:
    ImageCopy()
    {
        Clock::freeze();
        hostChannelsProvider().attach(messenger_);
        messenger_.setHandler(channel::clipboardChannel,
                              [this](const channel::MethodCall& call, channel::Reply reply) {
                                  // The count runs on over a whole test and is not reset between
                                  // copies, so a later round must set busyCalls relative to calls.
                                  if (++calls <= busyCalls)
                                      return reply(channel::MethodResult::error("busy", {}));
                                  written = call.arguments.toMap();
                                  reply(channel::MethodResult::success(true));
                              });
    }

    QString failureThroughRetries(const Task<>& task)
    {
        // The clock is frozen, so the pauses between tries pass only if the test moves time on,
        // here in steps of 25 ms.
        passTimeUntil([&] { return task.isDone(); }, 25ms);
        return failureOf(task);
    }

    int calls = 0;
    int busyCalls = 0;
    QVariantMap written;

private:
    // Declared last and so destroyed first: its handler writes to the fields above, which must
    // outlive it.
    channel::Messenger messenger_;
};

TEST_F(ImageCopy, APrivateGifGoesAsItsFirstFrameAndAsAWhole)
{
    copyDesktopImage(MediaReference::remote(hosted("images", "a.gif", redGif)));
    EXPECT_TRUE(await(imageCopySettled()));

    EXPECT_EQ(written["gif"].toByteArray(), redGif);
    EXPECT_EQ(written["rgba"].toByteArray(), QByteArray::fromHex("ff0000ff"));
    EXPECT_EQ(QImage::fromData(written["png"].toByteArray(), "png").size(), QSize(1, 1));
}

TEST_F(ImageCopy, ABusyClipboardIsTriedFourTimes)
{
    const auto picture = MediaReference::fromBytes(encodedPicture({4, 2}, Qt::blue));
    // Three tries are refused and the fourth is let through, so the copy ends without a failure.
    busyCalls = 3;
    EXPECT_EQ(failureThroughRetries(copyDesktopImage(picture)), "");
    EXPECT_EQ(written["width"].toInt(), 4);
    EXPECT_FALSE(written.contains("gif"));

    // Four calls were made so far, which makes this 8 and refuses calls 5 to 8. A fifth try would
    // be call 9 and succeed, so the failure shows that the copy stops at four.
    busyCalls = calls + 4;
    EXPECT_EQ(failureThroughRetries(copyDesktopImage(picture)), "busy");
}

TEST_F(ImageCopy, NothingIsWrittenForABrokenOrUnwantedPicture)
{
    const auto broken = copyDesktopImage(MediaReference::fromBytes("no picture"));
    EXPECT_FALSE(await(imageCopySettled()));
    EXPECT_NE(failureOf(broken), "");
    // The condition is asked before anything is written. Its false ends the copy quietly, where
    // the broken picture above ends in a failure.
    await(copyDesktopImage(MediaReference::fromBytes(redGif), [] { return false; }));
    EXPECT_EQ(calls, 0);
}

using MediaSave = MediaTest;

TEST_F(MediaSave, APrivateVideoLandsWhereTheUserChoseAndNowhereElse)
{
    auto& chooser = ScriptedFileChooser::install();
    const auto bytes = noiseBytes(3 * MiB + 7);
    const auto video = MediaReference::remote(hosted("videos", "a.mov", bytes));
    // No target has been chosen yet, which counts as a cancelled save: the result is false and
    // nothing is downloaded.
    EXPECT_FALSE(await(saveDesktopMedia(video, true)));
    EXPECT_THAT(downloads(), IsEmpty());

    chooser.saveTarget = scratchPath("kept.mov");
    EXPECT_TRUE(await(saveDesktopMedia(video, true)));
    EXPECT_THAT(chooser.suggestedNames.last().toStdString(), MatchesRegex("video_[0-9]+\\.mov"));
    // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of bytes.
    EXPECT_TRUE(contentOf(chooser.saveTarget) == bytes);
    EXPECT_THAT(temporaryFiles(), IsEmpty());
}

TEST_F(MediaSave, AFailedOrPointlessCopyLeavesTheTargetAsItWas)
{
    const auto target = scratchFile("kept.png", "precious");
    EXPECT_NE(failureOf(copyDesktopMedia(MediaReference::remote("/uploads/images/gone.png"), target)), "");
    EXPECT_NE(failureOf(copyDesktopMedia(MediaReference::localFile(scratchPath("gone.png")), target)), "");
    // Source and target are the same file. Opening the target for writing first would empty it
    // before it was read.
    await(copyDesktopMedia(MediaReference::localFile(target), target));

    EXPECT_EQ(contentOf(target), "precious");
    EXPECT_THAT(temporaryFiles(), IsEmpty());
}

} // namespace
} // namespace jorvex
