/*
 * Measures, decodes and encodes pictures, with limits that are checked on the header before any
 * pixels are decoded. uprightSize() is the common gate for the size readers and for ImageDecoder.
 * The decoder measures in rewind(), and next() then derives the target size from that and reads
 * one frame. The task functions do their work in the background, while ImageDecoder and
 * encodeJpeg() block their caller.
 */
#include "core/services/media/images/ImageDecoding.h"

#include "core/async/Await.h"
#include "core/services/media/MediaError.h"

#include <QColorSpace>

namespace jorvex {
namespace {

constexpr double longestDecodedSide = 16384;
// Equal to 4096 by 4096, or 64 MiB at four bytes a pixel.
constexpr double mostDecodedPixels = 16'777'216;
/// Beyond any camera; a larger picture would keep a decoder busy for minutes.
constexpr double mostEncodedPixels = 250'000'000;

/// Browsers slow such frames down too, and animations are made to suit them.
constexpr Duration shortestFrame = 20ms;
constexpr Duration usualFrame = 100ms;

bool isTurned(const QImageReader& reader)
{
    // The flag is one bit that every transformation swapping width and height contains, a turn by
    // 270 degrees included.
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
}

/// Only raster formats are opened: a vector picture can name local files and draw for ever.
std::optional<QSize> uprightSize(QImageReader& reader)
{
    static const QByteArrayList formats{"png", "jpeg", "gif",  "webp", "bmp",
                                        "ico", "tiff", "heif", "heic", "avif"};
    reader.setDecideFormatFromContent(true);
    if (!formats.contains(reader.format()) || reader.size().isEmpty())
        return std::nullopt;
    // The reader reports the size as stored, so a turned 4000 by 3000 picture comes out as 3000 by
    // 4000.
    return isTurned(reader) ? reader.size().transposed() : reader.size();
}

} // namespace

Task<std::optional<QSize>> readChatImageSize(QString path)
{
    return inBackground([path] {
        QFile file(path);
        QImageReader reader(&file);
        return file.open(QIODevice::ReadOnly) ? uprightSize(reader) : std::nullopt;
    });
}

Task<std::optional<QSize>> readChatImageBytesSize(QByteArray bytes)
{
    return inBackground([bytes]() mutable {
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        return uprightSize(reader);
    });
}

QSize fullMediaDecodeSize(QSize natural)
{
    const double width = natural.width();
    const double height = natural.height();
    // For 8000 by 6000 the pixel limit decides: the scale is about 0.591 and the result 4729 by
    // 3547. Cutting off the fractions keeps it under the limit, and a very thin picture still
    // keeps one pixel.
    const auto scale = std::min(
        {1.0, longestDecodedSide / std::max(width, height), std::sqrt(mostDecodedPixels / (width * height))});
    return QSize(int(width * scale), int(height * scale)).expandedTo({1, 1});
}

QSize decodeSize(QSize natural, DecodeBounds bounds)
{
    const auto across = bounds.box.width() > 0 ? double(bounds.box.width()) / natural.width() : 1.0;
    const auto down = bounds.box.height() > 0 ? double(bounds.box.height()) / natural.height() : 1.0;
    // With 4000 by 3000 and a box of 400 by 400, fitting gives 400 by 300 and covering 533 by 400.
    // An unbounded side counts as 1.0, so a covering picture then stays at its natural size.
    const auto scale = std::min(1.0, bounds.cover ? std::max(across, down) : std::min(across, down));
    return fullMediaDecodeSize((natural * scale).expandedTo({1, 1}));
}

ImageDecoder::ImageDecoder(const QByteArray& encoded, DecodeBounds bounds) : bounds_(bounds)
{
    buffer_.setData(encoded);
    buffer_.open(QIODevice::ReadOnly);
    // Must come before the lines below, which need the reader's device and naturalSize_.
    rewind();
    frameCount_ = naturalSize_.isValid() ? std::max(1, reader_.imageCount()) : 0;
    // Several images alone do not make an animation: an icon can hold one picture in many sizes.
    animated_ = naturalSize_.isValid() && reader_.supportsAnimation() && frameCount_ > 1;
}

void ImageDecoder::rewind()
{
    buffer_.seek(0);
    // Setting the device again makes the reader start afresh at the first frame.
    reader_.setDevice(&buffer_);
    reader_.setAutoTransform(true);
    const auto size = uprightSize(reader_).value_or(QSize());
    // Multiplied as double because the product of two int sides can overflow. An invalid size
    // marks the picture as unusable for next().
    naturalSize_ = double(size.width()) * size.height() <= mostEncodedPixels ? size : QSize();
}

ImageDecoder::Frame ImageDecoder::next()
{
    if (animated_ && !reader_.canRead())
        rewind();
    if (!naturalSize_.isValid())
        return {};

    const auto wanted = decodeSize(naturalSize_, bounds_);
    // Scaling happens before the turn, so an upright target of 300 by 400 is passed as 400 by 300
    // for a turned picture.
    if (wanted != naturalSize_)
        reader_.setScaledSize(isTurned(reader_) ? wanted.transposed() : wanted);
    auto image = reader_.read();
    if (image.colorSpace().isValid())
        image.convertToColorSpace(QColorSpace::SRgb);
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const Duration shownFor(reader_.nextImageDelay());
    // A delay of 10 ms, or none at all, becomes 100 ms; 20 ms stays.
    return {image, shownFor < shortestFrame ? usualFrame : shownFor};
}

QByteArray encodeJpeg(const QImage& image, int quality)
{
    if (image.isNull())
        return {};
    // Drawing onto a new image leaves the metadata behind. The painter is a temporary, so it has
    // finished before the image is saved.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, image);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return flat.save(&buffer, "jpeg", quality) ? buffer.data() : QByteArray();
}

Task<QByteArray> readLocalFile(QString path, qint64 limit)
{
    return inBackground([path, limit] {
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            throw MediaError(MediaError::Kind::file, "Media could not be read");
        // Checked before reading, so that an oversized file never fills memory.
        if (file.size() > limit)
            throw MediaError(MediaError::Kind::format, "Media too large");
        return file.read(file.size());
    });
}

} // namespace jorvex
