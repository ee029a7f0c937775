/*
 * Turns loosely typed call arguments into a checked picture, and bytes into a result.
 */
#include "host/channels/Channel.h"

#include "host/imaging/Bitmaps.h"

namespace jorvex::host {

QImage bitmapArgument(const QVariant& width, const QVariant& height, const QVariant& rgba)
{
    const QSize size(argumentAs<int>(width).value_or(0), argumentAs<int>(height).value_or(0));
    const auto pixels = argumentAs<QByteArray>(rgba).value_or(QByteArray());
    // Arguments of a wrong type have become 0 or no bytes by now and fail here too. A picture of 2
    // by 3 needs exactly 24 bytes.
    if (size.isEmpty() || pixelCount(size) > maxBitmapPixels || pixels.size() != pixelCount(size) * 4)
        return {};
    // This image only points into the local byte array; the conversion to another format below
    // makes the copy that may outlive it.
    const QImage borrowed(reinterpret_cast<const uchar*>(pixels.constData()), size.width(), size.height(),
                          QImage::Format_RGBA8888_Premultiplied);
    return borrowed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

MethodResult bytesOrNull(const QByteArray& bytes)
{
    return MethodResult::success(bytes.isEmpty() ? QVariant() : QVariant(bytes));
}

} // namespace jorvex::host
