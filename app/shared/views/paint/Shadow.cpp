/*
 * Keeps itself larger than its parent on each side and paints concentric rings that fade outwards.
 * followParent() sets the geometry whenever the parent, its size or a property changes, and
 * paint() derives the parent's outline back from that geometry, so both must use the same
 * spread().
 */
#include "shared/views/paint/Shadow.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace jorvex {

Shadow::Shadow(QQuickItem* parent) : PaintedPicture(parent)
{
    setZ(-1);
    connect(this, &Shadow::changed, this, &Shadow::followParent);
    // Asked for separately, because a new colour or radius leaves the size alone and so causes no
    // repaint through the geometry.
    connect(this, &Shadow::changed, this, &PaintedPicture::repaint);
}

void Shadow::itemChange(ItemChange change, const ItemChangeData& data)
{
    PaintedPicture::itemChange(change, data);
    if (change != ItemParentHasChanged)
        return;
    // Without this, a former parent would still trigger updates when it is resized.
    disconnect(widthFollower_);
    disconnect(heightFollower_);
    if (data.item) {
        widthFollower_ = connect(data.item, &QQuickItem::widthChanged, this, &Shadow::followParent);
        heightFollower_ = connect(data.item, &QQuickItem::heightChanged, this, &Shadow::followParent);
    }
    followParent();
}

void Shadow::followParent()
{
    const auto* under = parentItem();
    if (!under)
        return;
    // A blur of 12 makes 6 rings and a spread of 12; with offset 3, a 40 by 40 parent gets a
    // shadow at (-12, -9) that is 64 by 64.
    setPosition({-spread(), offset_ - spread()});
    setSize({under->width() + 2 * spread(), under->height() + 2 * spread()});
}

void Shadow::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const QRectF under(spread(), spread(), width() - 2 * spread(), height() - 2 * spread());
    for (int ring = 0; ring < rings(); ++ring) {
        const qreal reach = 2.0 * (ring + 1);
        // A ring lies inside its outline, as a border does; the first also fills the strip that the offset
        // bares.
        const qreal thickness = 2 + (ring == 0 ? offset_ : 0);
        // With offset 3, ring 0 runs from 2 outside the outline to 3 inside it, and ring 1 from 4
        // to 2 outside, so neighbours touch without overlapping.
        const auto outer = under.adjusted(-reach, -reach, reach, reach);
        const auto inner = outer.adjusted(thickness, thickness, -thickness, -thickness);
        QPainterPath band;
        band.addRoundedRect(outer, radius_ + reach, radius_ + reach);
        if (!inner.isEmpty()) {
            const qreal innerRadius = std::max(0.0, radius_ + reach - thickness);
            // Under the path's default odd-even fill, the second rectangle becomes a hole in the
            // first.
            band.addRoundedRect(inner, innerRadius, innerRadius);
        }
        auto shade = color_;
        // With 6 rings the squared factor falls from 1 through 0.69 and 0.44 to 0.03 at the
        // outermost.
        shade.setAlphaF(float(color_.alphaF() * 0.55 * std::pow(1.0 - double(ring) / rings(), 2)));
        painter->fillPath(band, shade);
    }
}

} // namespace jorvex
