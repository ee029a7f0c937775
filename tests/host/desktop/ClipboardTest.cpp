/*
 * Tests the clipboard channel against xclip, a separate program, in both directions. For reading,
 * xclip owns the clipboard and offers bytes under a chosen type; for writing, the channel fills it
 * and xclip fetches one type at a time. A refused read shows up as empty bytes, because
 * readOffered turns the answer's value into a QByteArray.
 */
#include "host/ChannelTest.h"

#include <QClipboard>
#include <QMimeData>
#include <QProcess>

namespace jorvex::host {
namespace {

using channel::clipboardChannel;

class ImageClipboard : public ChannelTest {
protected:
    ~ImageClipboard() override { stopOwner(); }

    /// Lets another program offer the bytes, and reads the clipboard.
    QByteArray readOffered(const QString& type, const QByteArray& bytes)
    {
        // The old offer must be gone before the next starts; otherwise a repeated type would
        // satisfy the second wait with the former bytes.
        stopOwner();
        const auto offers = [&] { return QGuiApplication::clipboard()->mimeData()->formats(); };
        EXPECT_EVENTUALLY(offers(), IsEmpty());
        // -quiet keeps xclip in the foreground, so that stopOwner can end the very process that
        // holds the clipboard.
        owner_.start("xclip", {"-quiet", "-selection", "clipboard", "-t", type,
                               writeFile(folder.filePath("offer"), bytes)});
        EXPECT_EVENTUALLY(offers(), Contains(type));
        return call(clipboardChannel, "read").value.toByteArray();
    }

    static QByteArray paste(const QString& type)
    {
        return runProgram("xclip", {"-o", "-selection", "clipboard", "-t", type});
    }

    const QByteArray png = encoded(filled({30, 20}, QColor(128, 0, 0, 128)), "PNG");
    // Nothing but the signature is that of a GIF, so these bytes come through just when they are
    // passed on undecoded.
    const QByteArray gif = "GIF89a and every frame of it";

private:
    // With no process running both calls return at once, so it may be called before the first
    // offer.
    void stopOwner()
    {
        owner_.kill();
        owner_.waitForFinished();
    }

    QProcess owner_;
};

TEST_F(ImageClipboard, PassesImageFilesOnUnchangedAndEncodesBareBitmaps)
{
    EXPECT_EQ(readOffered("image/png", png), png);
    EXPECT_EQ(readOffered("image/gif", gif), gif);

    const auto bitmap =
        QImage::fromData(readOffered("image/bmp", encoded(filled({30, 20}, Qt::blue), "BMP")), "PNG");
    ASSERT_EQ(bitmap.size(), QSize(30, 20));
    EXPECT_EQ(bitmap.pixelColor(3, 3), Qt::blue);
}

TEST_F(ImageClipboard, FindsNothingInWhatIsNoUsablePicture)
{
    // 24,006,000 pixels, one row over 24 million, take about 3 MB at one bit each, so the picture
    // is large in pixels rather than in bytes.
    QImage huge(6000, 4001, QImage::Format_Mono);
    huge.fill(0);
    EXPECT_EQ(describe(call(clipboardChannel, "read")), "null");
    EXPECT_EQ(readOffered("text/plain", png), "");
    EXPECT_EQ(readOffered("image/png", "no picture in here at all"), "");
    // The eight signature bytes are intact, but the data ends within the first chunk's length.
    EXPECT_EQ(readOffered("image/png", png.left(11)), "");
    EXPECT_EQ(readOffered("image/bmp", encoded(huge, "BMP")), "");
}

TEST_F(ImageClipboard, ReadsOneCopiedLocalPictureFile)
{
    const auto urlOf = [](const QString& path) { return QUrl::fromLocalFile(path).toEncoded() + "\r\n"; };
    const auto picture = writeFile(folder.filePath("图 1.png"), png);
    QFile::link(picture, folder.filePath("link.png"));
    QFile oversized(writeFile(folder.filePath("large.png"), png));
    // One byte over 64 MiB; the contents still begin with a valid picture.
    oversized.resize((64 << 20) + 1);

    EXPECT_EQ(readOffered("text/uri-list", urlOf(picture)), png);
    // In turn: two files, a link, an oversized file, text under a picture's name, a folder, a
    // device, a path whose double slash turns its first folder into a host name, and a web
    // address.
    const QByteArray refused[] = {
        urlOf(picture) + urlOf(picture),
        urlOf(folder.filePath("link.png")),
        urlOf(oversized.fileName()),
        urlOf(writeFile(folder.filePath("text.png"), "only named like a picture")),
        urlOf(folder.path()),
        urlOf("/dev/zero"),
        urlOf("/" + picture),
        "https://example.com/a.png\r\n",
    };
    for (const auto& list : refused)
        EXPECT_EQ(readOffered("text/uri-list", list), "") << list.constData();
}

TEST_F(ImageClipboard, GivesOtherProgramsTheFilesAndABitmapOverWhite)
{
    // The X server gives the clipboard only to a program that has had an event since it last changed hands.
    window.showAt({100, 100, 200, 200});
    QVariantMap picture{{"width", 30}, {"height", 20}, {"rgba", rgbaOf(QImage::fromData(png))}, {"png", png}};
    EXPECT_EQ(describe(call(clipboardChannel, "write", picture)), "true");
    EXPECT_EQ(paste("image/png"), png);
    // Alpha 128 over white gives red 128 * 128/255 + 255 * 127/255 = 191, and green and blue 127.
    EXPECT_EQ(QImage::fromData(paste("image/bmp")).pixelColor(0, 0), QColor(191, 127, 127));
    EXPECT_FALSE(paste("TARGETS").contains("image/gif"));

    picture["gif"] = gif;
    EXPECT_EQ(describe(call(clipboardChannel, "write", picture)), "true");
    // 30 by 21 pixels need 2,520 bytes of RGBA and there are 2,400. The refused write must leave
    // the earlier contents in place.
    picture["height"] = 21;
    EXPECT_EQ(describe(call(clipboardChannel, "write", picture)), "false");
    EXPECT_EQ(paste("image/gif"), gif);
    // Both PNG and GIF are on offer here, and reading prefers the GIF.
    EXPECT_EQ(call(clipboardChannel, "read").value.toByteArray(), gif);
}

} // namespace
} // namespace jorvex::host
