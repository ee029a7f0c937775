/*
 * Decodes a picture in the background, shows a reduced copy and keeps the full one for cutting.
 * The frame is held in the full picture's pixels, and shownScale() converts between these and the
 * item's coordinates.
 */
#include "shared/crop/ImageCropper.h"

#include "core/async/Await.h"
#include "core/services/media/images/ImageDecoding.h"

namespace jorvex {
namespace {

constexpr QSize previewLimit(2048, 2048);
/// On the screen, so that the frame can always be grabbed.
constexpr qreal smallestFrameSide = 40;

} // namespace

ImageCropper::ImageCropper(QQuickItem* parent) : ImageSurface(parent)
{
    setProperty("fit", Contain);
}

Task<> ImageCropper::load(QByteArray encoded)
{
    const auto [source, preview] = co_await inBackground([encoded] {
        const auto image = ImageDecoder(encoded, {}).next().image;
        if (image.isNull())
            return std::pair(image, image);
        return std::pair(image, image.scaled(decodeSize(image.size(), {previewLimit}), Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation));
    });
    if (source.isNull())
        co_return setStatus(Failed);
    source_ = source;
    setImage(preview);
    // Ready has to come before the first frame, because setFrame() ignores calls in any other
    // state.
    setStatus(Ready);
    setFrame(rules().initial(initialShare_));
}

Task<QByteArray> ImageCropper::crop()
{
    // Leaving Ready also freezes the frame until the PNG is done.
    setStatus(Cropping);
    const auto png = co_await inBackground([source = source_, part = rules().pixels(frame_)] {
        QBuffer buffer;
        source.copy(part).save(&buffer, "PNG");
        return buffer.data();
    });
    setStatus(Ready);
    co_return png;
}

QRectF ImageCropper::frame() const
{
    if (source_.isNull())
        return {};
    const auto scale = shownScale();
    // The picture is centred, so half of the free room lies before it: 1000 by 500 in an item of
    // 400 by 400 has scale 0.4, shows as 400 by 200 and gets margins of 0 and 100.
    const auto margins = (size() - QSizeF(source_.size()) * scale) / 2;
    return {frame_.topLeft() * scale + QPointF(margins.width(), margins.height()), frame_.size() * scale};
}

void ImageCropper::drag(int edges, qreal dx, qreal dy)
{
    // The offset counts from the frame that grab() stored, so callers pass the whole distance
    // dragged so far, not the last step.
    const auto offset = QPointF(dx, dy) / shownScale();
    setFrame(edges ? rules().resized(grabbed_, Qt::Edges::fromInt(edges), offset)
                   : rules().moved(grabbed_, offset));
}

void ImageCropper::geometryChange(const QRectF& now, const QRectF& before)
{
    ImageSurface::geometryChange(now, before);
    // frame() depends on the item's size, so it changes here although frame_ does not.
    emit frameChanged();
}

CropFrameRules ImageCropper::rules() const
{
    // At scale 0.4, the 40 units on the screen become a minimum of 100 picture pixels.
    return {source_.size(), aspectRatio_, smallestFrameSide / shownScale()};
}

qreal ImageCropper::shownScale() const
{
    // Without a picture or a size, 1 keeps the divisions by the scale valid.
    if (source_.isNull() || size().isEmpty())
        return 1;
    return std::min(width() / source_.width(), height() / source_.height());
}

void ImageCropper::setFrame(const QRectF& frame)
{
    if (status_ != Ready)
        return;
    frame_ = frame;
    emit frameChanged();
}

void ImageCropper::setStatus(Status status)
{
    status_ = status;
    emit statusChanged();
}

} // namespace jorvex
