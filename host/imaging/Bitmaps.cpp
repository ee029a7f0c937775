/*
 * Encodes pictures under a size limit and recognises image files by their first bytes, without
 * decoding them.
 */
#include "host/imaging/Bitmaps.h"

#include <QBuffer>

namespace jorvex::host {

QByteArray encodeBitmap(const QImage& bitmap, const char* container, qsizetype cap)
{
    QBuffer file;
    // A null bitmap fails to save and so gives an empty result, which callers may rely on.
    if (!bitmap.convertToFormat(QImage::Format_RGB888).save(&file, container) || file.size() > cap)
        return {};
    return file.data();
}

bool hasImageSignature(QByteArrayView bytes)
{
    // "RIFF", four bytes of size and "WEBP" make 12, so sliced(8) below stays within the bytes.
    constexpr qsizetype longestSignature = 12;
    if (bytes.size() < longestSignature)
        return false;
    return bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a") ||
           bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.startsWith("\xff\xd8\xff") ||
           (bytes.startsWith("RIFF") && bytes.sliced(8).startsWith("WEBP"));
}

} // namespace jorvex::host
