#pragma once

#include "core/async/Clock.h"
#include "core/async/Task.h"

#include <QBuffer>
#include <QImageReader>

namespace jorvex {

/// The pixel size that a picture is shown at, from its header; nothing when no decoder knows it.
Task<std::optional<QSize>> readChatImageSize(QString path);
Task<std::optional<QSize>> readChatImageBytesSize(QByteArray bytes);

/// How large a picture is wanted. Nothing is ever enlarged, nor decoded beyond fullMediaDecodeSize().
struct DecodeBounds {
    /// In pixels; a side that is not positive sets no bound.
    QSize box;
    /// Whether the picture is to cover the box rather than fit inside it.
    bool cover = false;

    bool operator==(const DecodeBounds&) const = default;
};

/// At most 16384 pixels a side and 16,777,216 pixels in all.
QSize fullMediaDecodeSize(QSize natural);
QSize decodeSize(QSize natural, DecodeBounds bounds);

/// Decodes the frames of one encoded picture, upright and within bounds. It blocks, so it is used on the
/// thread pool, by one thread at a time.
class ImageDecoder {
public:
    ImageDecoder(const QByteArray& encoded, DecodeBounds bounds);

    struct Frame {
        /// Null when the picture is broken or absurdly large.
        QImage image;
        Duration shownFor{};
    };

    /// After the last frame comes the first again.
    Frame next();
    QSize naturalSize() const { return naturalSize_; }
    bool isAnimated() const { return animated_; }
    /// How many frames it yields before the first comes again; 0 for a broken picture.
    int frameCount() const { return frameCount_; }

private:
    void rewind();

    DecodeBounds bounds_;
    QBuffer buffer_;
    QImageReader reader_;
    QSize naturalSize_;
    bool animated_ = false;
    int frameCount_ = 0;
};

/// The picture as a JPEG without metadata, on white where it was transparent; empty on failure. It blocks.
QByteArray encodeJpeg(const QImage& image, int quality);

/// A whole local file of at most `limit` bytes, read off the UI thread; fails with a MediaError.
Task<QByteArray> readLocalFile(QString path, qint64 limit);

} // namespace jorvex
