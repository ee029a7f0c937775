#pragma once

#include <QImage>

namespace jorvex::host {

inline constexpr qsizetype mebibyte = 1024 * 1024;
/// The most that a pinned or copied picture may have.
inline constexpr qint64 maxBitmapPixels = 24'000'000;

constexpr qint64 pixelCount(QSize size)
{
    return qint64(size.width()) * size.height();
}

/// The picture as a 24-bit "PNG" or "JPEG" file, without its alpha; empty when that fails or passes the cap.
QByteArray encodeBitmap(const QImage& bitmap, const char* container, qsizetype cap);

/// Whether the bytes begin like a GIF, PNG, JPEG or WebP file.
bool hasImageSignature(QByteArrayView bytes);

} // namespace jorvex::host
