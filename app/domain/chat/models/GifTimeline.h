#pragma once

#include "core/utils/GifHeader.h"

#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace jorvex {

/// Whether an address, path or data URL names a GIF.
bool isGifSource(const QString& source);
/// Throws std::runtime_error when the file cannot be read.
bool isGifFile(const QString& path);

class GifFormatError : public std::runtime_error {
public:
    GifFormatError() : std::runtime_error("Invalid or unsupported GIF") {}
};

/// The frame timing of one GIF.
struct GifTimeline {
    struct Position {
        bool ended = false;
        int frame = 0;
        /// The time until the frame changes; absent when it never will.
        std::optional<qint64> nextMs;

        bool operator==(const Position&) const = default;
    };

    int width = 0;
    int height = 0;
    /// When each frame ends, from the start of the animation; strictly increasing and never empty.
    QList<qint64> frameEndsMs;

    /// Walks the file's structure without decoding pixels. Throws GifFormatError.
    static GifTimeline parse(QByteArrayView bytes);

    qint64 durationMs() const { return frameEndsMs.last(); }
    /// What to show after that time, which is negative before the start.
    Position at(qint64 elapsedMs, bool playOnce) const;
};

} // namespace jorvex
