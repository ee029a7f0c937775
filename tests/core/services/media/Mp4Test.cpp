/*
 * Builds tiny MP4 files box by box and compares the bytes that mp4UploadStream sends with the
 * expected layout. The helpers nest: table makes a chunk offset table, track wraps it in its
 * parent boxes, and the tests join tracks into a moov box. The last test needs ffmpeg on the path
 * and checks a real video.
 */
#include "core/services/media/upload/Mp4UploadStream.h"
#include "support/media/MediaTest.h"

#include <QProcess>
#include <QtEndian>

namespace jorvex {
namespace {

template <class T>
QByteArray bigEndian(T value)
{
    value = qToBigEndian(value);
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

QByteArray box(const QByteArray& type, const QByteArray& content = {})
{
    // The size counts its own four bytes and the four of the type. Without the explicit quint32,
    // the wider size() would give an eight-byte field.
    return bigEndian<quint32>(8 + content.size()) + type + content;
}

template <class Entry>
QByteArray table(Entry offset, quint32 count = 1)
{
    return box(sizeof offset == 4 ? "stco" : "co64",
               bigEndian<quint32>(0) + bigEndian(count) + bigEndian(offset));
}

QByteArray track(const QByteArray& tables)
{
    return box("trak", box("mdia", box("minf", box("stbl", tables))));
}

class Mp4 : public MediaTest {
protected:
    QByteArray sent(const QByteArray& file)
    {
        return await(mp4UploadStream(scratchFile("a.mp4", file), file.size())).open()->readAll();
    }

    const QByteArray head = box("ftyp") + box("free");
    /// Its payload lies at the offsets 24 to 27.
    const QByteArray mdat = box("mdat", "data");
};

TEST_F(Mp4, IndexMovesToTheFrontWithItsOffsetsShifted)
{
    const auto index = [](quint32 shift) {
        // The index is 124 bytes long, so moving it turns the offsets 24 and 27 into 148 and 151.
        return box("moov",
                   box("mvhd") + track(table<quint32>(24 + shift)) + track(table<quint64>(27 + shift)));
    };
    EXPECT_EQ(sent(head + mdat + index(0)), head + index(index(0).size()) + mdat);
}

TEST_F(Mp4, AnyOtherLayoutIsSentAsItIs)
{
    const auto good = track(table<quint32>(24));
    const auto withIndex = [&](const QByteArray& content) { return head + mdat + box("moov", content); };
    // Offsets 23 and 28 lie just outside the payload. The count 0x40000001 times four bytes wraps
    // to 4 in 32 bits, which would seem to fit the single entry.
    const QByteArrayList files{
        head + box("moov", good) + mdat,
        withIndex(good) + box("udta"),
        withIndex(good).chopped(1),
        box("free") + box("free") + mdat + box("moov", good),
        withIndex(good + box("mvex")),
        withIndex(good + box("trak")),
        withIndex(good + "junk"),
        withIndex(track(table<quint32>(23))),
        withIndex(track(table<quint32>(28))),
        withIndex(track(table<quint32>(24, 0x40000001))),
        withIndex(track(table<quint32>(24) + table<quint64>(24))),
        "not a video",
    };
    for (const auto& file : files)
        EXPECT_EQ(sent(file), file);
}

TEST_F(Mp4, RealVideoStillDecodesToTheSameFrames)
{
    const auto ffmpeg = [](const QString& arguments) {
        QProcess process;
        // Arguments are split at spaces, so no path may contain one.
        process.start("ffmpeg", ("-v error " + arguments).split(' '));
        process.waitForFinished(-1);
        return process.readAllStandardOutput() + process.readAllStandardError();
    };
    const auto original = scratchPath("original.mp4");
    ASSERT_EQ(ffmpeg("-f lavfi -i testsrc=d=1:s=64x48 -f lavfi -i sine=d=1 -c:v mpeg4 " + original), "");

    const auto moved = sent(contentOf(original));
    EXPECT_LT(moved.indexOf("moov"), moved.indexOf("mdat"));
    EXPECT_EQ(ffmpeg("-i " + scratchFile("moved.mp4", moved) + " -f md5 -"),
              ffmpeg("-i " + original + " -f md5 -"));
}

} // namespace
} // namespace jorvex
