#pragma once

#include "core/services/media/images/ImageDecoding.h"

#include <QCache>

namespace jorvex {

/// A picture that is ready to be drawn.
struct DecodedImage {
    QImage image;
    QSize naturalSize;
    /// For an animation: how long `image` stays, and the decoder of the frames after it.
    Duration shownFor{};
    std::shared_ptr<ImageDecoder> animation;
};

/// The still pictures decoded last, so that a row that scrolls back into view shows its picture at once.
class DecodedImages {
public:
    DecodedImages();

    std::optional<DecodedImage> find(const QString& address, DecodeBounds bounds) const;
    /// Ignores animations, and pictures so large that they would push out most others.
    void insert(const QString& address, DecodeBounds bounds, const DecodedImage& picture);
    void remove(const QString& address);
    void clear() { pictures_.clear(); }

private:
    QCache<QString, DecodedImage> pictures_;
};

} // namespace jorvex
