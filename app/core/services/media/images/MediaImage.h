#pragma once

#include "core/services/media/MediaReference.h"
#include "core/services/media/MediaSession.h"
#include "core/services/media/images/DecodedImages.h"

namespace jorvex {

/// One picture as a view wants it.
struct MediaImage {
    MediaReference source;
    DecodeBounds bounds;
    /// Whether a private picture may be kept on disk, and decoded in its session.
    bool cache = true;
    /// Whether a public picture belongs in the avatar cache.
    bool isAvatar = false;
    /// The only session that may read a private picture.
    MediaSessionRef session;

    bool operator==(const MediaImage&) const = default;
};

/// The picture, if it has been decoded lately.
std::optional<DecodedImage> recentlyDecoded(const MediaImage& image);

/// Reads and decodes the picture off the UI thread; fails with a MediaError. Once the token is cancelled
/// the picture is not decoded, though a download that others may share goes on.
Task<DecodedImage> loadMediaImage(MediaImage image, CancelToken cancel = {});

/// Downloads a public picture past every cache, and decodes it.
Task<DecodedImage> repairMediaImage(MediaImage image);

/// The encoded bytes of any picture, through the caches; for saving and copying.
Task<QByteArray> mediaImageBytes(MediaImage image);

} // namespace jorvex
