/*
 * Reads a binding's value as a MediaReference, with anything that is not one taken as remote text,
 * and prepares videos for non-blank addresses.
 */
#include "shared/media/Media.h"

#include "core/services/media/video/MediaVideo.h"

namespace jorvex {

void Media::prepareVideo(const QString& address)
{
    if (!address.trimmed().isEmpty())
        prepareMediaVideo(MediaReference::remote(address));
}

MediaReference referenceOf(const QVariant& source)
{
    return source.metaType() == QMetaType::fromType<MediaReference>()
               ? source.value<MediaReference>()
               : MediaReference::remote(source.toString());
}

} // namespace jorvex
