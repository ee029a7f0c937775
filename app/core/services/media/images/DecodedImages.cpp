/*
 * Keeps still pictures in memory by address and wanted size, with the size of their pixels as the
 * cost.
 */
#include "core/services/media/images/DecodedImages.h"

#include "core/services/media/MediaError.h"

namespace jorvex {
namespace {

constexpr qint64 byteLimit = 24 * MiB;
// That is 3 MiB, exactly a picture of 1024 by 768 at four bytes a pixel.
constexpr qint64 largestPicture = byteLimit / 8;

QString keyOf(const QString& address, DecodeBounds bounds)
{
    // The numbers are filled in before the address is joined on, so a "%2" inside an address stays
    // as it is.
    return address + QString("\n%1 %2 %3").arg(bounds.box.width()).arg(bounds.box.height()).arg(bounds.cover);
}

} // namespace

DecodedImages::DecodedImages() : pictures_(byteLimit) {}

std::optional<DecodedImage> DecodedImages::find(const QString& address, DecodeBounds bounds) const
{
    const auto* picture = pictures_.object(keyOf(address, bounds));
    return picture ? std::optional(*picture) : std::nullopt;
}

void DecodedImages::insert(const QString& address, DecodeBounds bounds, const DecodedImage& picture)
{
    const auto bytes = picture.image.sizeInBytes();
    if (!picture.animation && bytes <= largestPicture)
        pictures_.insert(keyOf(address, bounds), new DecodedImage(picture), bytes);
}

void DecodedImages::remove(const QString& address)
{
    for (const auto& key : pictures_.keys()) {
        // With the line break in the comparison, removing "a/1" leaves "a/10" alone. All sizes of
        // the address go.
        if (key.startsWith(address + '\n'))
            pictures_.remove(key);
    }
}

} // namespace jorvex
