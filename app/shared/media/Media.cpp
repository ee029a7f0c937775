#include "shared/media/Media.h"

namespace jorvex {

MediaReference referenceOf(const QVariant& source)
{
    return source.metaType() == QMetaType::fromType<MediaReference>()
               ? source.value<MediaReference>()
               : MediaReference::remote(source.toString());
}

} // namespace jorvex
