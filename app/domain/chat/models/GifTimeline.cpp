/*
 * Recognises GIFs by name or by header, and turns a GIF's bytes into a list of frame end times.
 * parse drives one GifReader, whose view shrinks with each read, so fields have to be consumed in
 * file order, even those whose value is dropped. A failed check or a short read ends in
 * GifFormatError through require. at maps an elapsed time onto the list and relies on it being
 * non-empty and strictly increasing, as parse leaves it.
 */
#include "domain/chat/models/GifTimeline.h"

#include <QFile>
#include <QRegularExpression>
#include <QSize>

#include <algorithm>

namespace jorvex {
namespace {

constexpr qsizetype signatureSize = 6;
constexpr qint64 maxPixels = 32'000'000;
constexpr qsizetype maxFrames = 10'000;
/// Players show a frame with a delay of 0 or 1 hundredths of a second for this long.
constexpr qint64 defaultFrameMs = 100;

enum Block { padding = 0x00, extension = 0x21, image = 0x2C, trailer = 0x3B };
constexpr int graphicControlLabel = 0xF9;

void require(bool condition)
{
    if (!condition)
        throw GifFormatError();
}

/// Reads the fields of a GIF one after the other; reading past the end is a format error.
class GifReader {
public:
    explicit GifReader(QByteArrayView bytes) : rest_(bytes) {}

    bool atEnd() const { return rest_.isEmpty(); }

    QByteArrayView take(qsizetype count)
    {
        // Has to come before the slicing, since sliced and first need a count that lies within the
        // view.
        require(count <= rest_.size());
        return std::exchange(rest_, rest_.sliced(count)).first(count);
    }

    int byte() { return quint8(take(1).front()); }

    int word()
    {
        // Read in its own statement because the operands of | have no fixed evaluation order. The
        // bytes 0x2C 0x01 give 0x012C, which is 300.
        const int low = byte();
        return low | byte() << 8;
    }

    QSize size()
    {
        // Braces evaluate from left to right, so the width is read before the height; parentheses
        // would not guarantee that.
        const QSize size{word(), word()};
        require(!size.isEmpty() && qint64(size.width()) * size.height() <= maxPixels);
        return size;
    }

    void skipColorTable(int packed)
    {
        // The top bit says that a table follows, the low three bits how long it is: 0x87 gives 2
        // << 7 = 256 colours, so 768 bytes.
        if (packed & 0x80)
            take(3 * (2 << (packed & 7)));
    }

    void skipSubBlocks()
    {
        while (const int length = byte())
            take(length);
    }

    /// A graphic control extension's delay, in hundredths of a second.
    int delay()
    {
        require(byte() == 4);
        take(1); // disposal and transparency
        const int hundredths = word();
        take(1); // transparent colour
        require(byte() == 0);
        return hundredths;
    }

    void skipImage()
    {
        take(4); // left and top
        size();
        skipColorTable(byte());
        take(1); // minimum code size
        skipSubBlocks();
    }

private:
    QByteArrayView rest_;
};

} // namespace

bool isGifSource(const QString& source)
{
    static const QRegularExpression queryOrFragment("[?#]");
    if (source.startsWith(u"data:"))
        return source.startsWith(u"data:image/gif;");
    // Without a query or fragment indexOf gives -1, and left(-1) keeps the whole string.
    return source.left(source.indexOf(queryOrFragment)).endsWith(u".gif", Qt::CaseInsensitive);
}

bool isGifFile(const QString& path)
{
    QFile file(path);
    const auto start = file.open(QIODevice::ReadOnly) ? file.read(signatureSize) : QByteArray();
    if (file.error() != QFile::NoError || !file.isOpen())
        throw std::runtime_error(file.errorString().toStdString());
    return hasGifHeader(start);
}

GifTimeline GifTimeline::parse(QByteArrayView bytes)
{
    GifReader reader(bytes);
    require(hasGifHeader(reader.take(signatureSize)));
    const auto screen = reader.size();
    const int packed = reader.byte();
    reader.take(2); // background colour and aspect ratio
    reader.skipColorTable(packed);

    QList<qint64> frameEnds;
    qint64 total = 0;
    int delay = 0;
    // Starting on padding lets the first byte be read by the loop step. Data that stops after a
    // complete block without a trailer counts as finished.
    for (int block = padding; block != trailer; block = reader.atEnd() ? trailer : reader.byte()) {
        if (block == extension) {
            if (reader.byte() == graphicControlLabel)
                delay = reader.delay();
            else
                reader.skipSubBlocks();
        } else if (block == image) {
            require(frameEnds.size() < maxFrames);
            reader.skipImage();
            // Delays of 5, 0 and 10 give the ends 50, 150 and 250. The sum is 64-bit because
            // 10,000 frames of up to 655,350 ms exceed a 32-bit int.
            total += delay >= 2 ? delay * 10 : defaultFrameMs;
            frameEnds.append(total);
            // A delay holds for the next image only; without the reset, an image that has no
            // control block would inherit it.
            delay = 0;
        } else {
            require(block == padding);
        }
    }
    require(!frameEnds.isEmpty());
    return {screen.width(), screen.height(), frameEnds};
}

GifTimeline::Position GifTimeline::at(qint64 elapsedMs, bool playOnce) const
{
    if (playOnce && elapsedMs >= durationMs())
        return {.ended = true, .frame = int(frameEndsMs.size() - 1)};
    if (!playOnce && frameEndsMs.size() == 1)
        return {};
    // The remainder is below the last end, so upper_bound finds a frame. With the ends 50, 150 and
    // 250, a time of 60 gives frame 1 with 90 ms left, and -30 gives frame 0 with 50 + 30 = 80 ms
    // left.
    const auto time = std::max<qint64>(elapsedMs, 0) % durationMs();
    const auto end = std::upper_bound(frameEndsMs.begin(), frameEndsMs.end(), time);
    return {.frame = int(end - frameEndsMs.begin()), .nextMs = *end - time - std::min<qint64>(elapsedMs, 0)};
}

} // namespace jorvex
