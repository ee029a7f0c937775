#include "shared/media/ImageSurface.h"

#include <QCache>
#include <QMutex>
#include <QPainterPath>
#include <QSGImageNode>

namespace jorvex {
namespace {

QPainterPath roundedOutline(QSizeF size, const std::array<qreal, 4>& radii)
{
    QPainterPath path;
    for (int corner = 0; corner < 4; ++corner) {
        const auto diameter = std::min({2 * radii[corner], size.width(), size.height()});
        const bool isRight = corner == 1 || corner == 2;
        const QRectF circle(isRight ? size.width() - diameter : 0, corner >= 2 ? size.height() - diameter : 0,
                            diameter, diameter);
        if (corner == 0)
            path.moveTo(0, diameter / 2);
        if (diameter > 0)
            path.arcTo(circle, 180 - 90 * corner, -90);
        else
            path.lineTo(circle.topLeft());
    }
    return path;
}

/// What a rounded picture was made from; the image by its key, since a decoded picture is shared.
struct RoundedKey {
    qint64 image;
    QRect part;
    QSize pixels;
    qreal pixelRatio;
    std::array<qreal, 4> radii;

    bool operator==(const RoundedKey&) const = default;
};

size_t qHash(const RoundedKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.image, key.part.x(), key.part.y(), key.part.width(), key.part.height(),
                      key.pixels.width(), key.pixels.height(), key.pixelRatio, key.radii[0], key.radii[1],
                      key.radii[2], key.radii[3]);
}

/// Pictures that were lately rounded, by their cost in KiB. A list shows the same avatar on many rows, and a
/// row that scrolls back into view the same picture again; scaling and cutting one anew costs more than a
/// frame can spare when a fast scroll brings several. The render threads of several windows may ask at once.
struct RoundedPictures {
    QMutex mutex;
    QCache<RoundedKey, QImage> pictures{12 * 1024};
};

RoundedPictures& roundedPictures()
{
    static RoundedPictures cache;
    return cache;
}

/// A part of the image, at the size in which it is shown, with its corners cut off.
QImage rounded(const QImage& image, QRectF part, QSizeF size, qreal pixelRatio,
               const std::array<qreal, 4>& radii)
{
    const auto pixels = (size * pixelRatio).toSize().expandedTo({1, 1});
    const RoundedKey key{image.cacheKey(), part.toAlignedRect(), pixels, pixelRatio, radii};
    auto& cache = roundedPictures();
    if (const QMutexLocker lock(&cache.mutex); const auto* kept = cache.pictures.object(key))
        return *kept;
    const auto scaled = image.copy(part.toAlignedRect() & image.rect())
                            .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage result(pixels, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto toPixels =
        QTransform::fromScale(pixels.width() / size.width(), pixels.height() / size.height());
    painter.fillPath(toPixels.map(roundedOutline(size, radii)), scaled);
    painter.end();
    const QMutexLocker lock(&cache.mutex);
    cache.pictures.insert(key, new QImage(result), std::max<qsizetype>(1, result.sizeInBytes() / 1024));
    return result;
}

} // namespace

ImageSurface::ImageSurface(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(this, &ImageSurface::lookChanged, this, &QQuickItem::update);
}

void ImageSurface::setImage(const QImage& image)
{
    const bool hadImage = hasImage();
    image_ = image;
    update();
    if (hadImage != hasImage())
        emit hasImageChanged();
}

void ImageSurface::geometryChange(const QRectF& now, const QRectF& before)
{
    QQuickItem::geometryChange(now, before);
    if (now.size() != before.size())
        update();
}

std::array<qreal, 4> ImageSurface::radii() const
{
    std::array radii{topLeftRadius_, topRightRadius_, bottomRightRadius_, bottomLeftRadius_};
    std::ranges::replace_if(radii, [](qreal radius) { return radius < 0; }, radius_);
    return radii;
}

QRectF ImageSurface::placement() const
{
    if (fit_ == Stretch)
        return boundingRect();
    const auto shown =
        QSizeF(image_.size())
            .scaled(size(), fit_ == Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const auto share = [this](Qt::Alignment start, Qt::Alignment end) {
        return alignment_ & start ? 0.0 : alignment_ & end ? 1.0 : 0.5;
    };
    return {QPointF((width() - shown.width()) * share(Qt::AlignLeft, Qt::AlignRight),
                    (height() - shown.height()) * share(Qt::AlignTop, Qt::AlignBottom)),
            shown};
}

QSGNode* ImageSurface::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    if (!hasImage() || size().isEmpty()) {
        delete old;
        return nullptr;
    }
    const auto whole = placement();
    const auto target = whole & boundingRect();
    auto part = QTransform::fromScale(image_.width() / whole.width(), image_.height() / whole.height())
                    .mapRect(target.translated(-whole.topLeft()));
    auto drawn = image_;
    if (const auto corners = radii(); std::ranges::max(corners) > 0) {
        drawn = rounded(image_, part, target.size(), window()->effectiveDevicePixelRatio(), corners);
        part = drawn.rect();
    }

    auto* node = old ? static_cast<QSGImageNode*>(old) : window()->createImageNode();
    if (std::exchange(textureKey_, drawn.cacheKey()) != drawn.cacheKey() || !old) {
        node->setTexture(window()->createTextureFromImage(drawn));
        node->setOwnsTexture(true);
    }
    node->setRect(target);
    node->setSourceRect(part);
    node->setFiltering(QSGTexture::Linear);
    // A viewer shows a large original at a fraction of its size.
    node->setMipmapFiltering(part.width() > 2 * target.width() * window()->effectiveDevicePixelRatio()
                                 ? QSGTexture::Linear
                                 : QSGTexture::None);
    return node;
}

} // namespace jorvex
