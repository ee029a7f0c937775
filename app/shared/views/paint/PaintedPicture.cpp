/*
 * Works in two stages: the polish step runs the subclass's paint() into an image, and the scene
 * graph step uploads that image as a texture. painted_ links the two, so a frame that needs the
 * node for another reason reuses the texture it has. A change of size, pixel ratio or window
 * starts again at the first stage through repaint().
 */
#include "shared/views/paint/PaintedPicture.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

#include <cmath>

namespace jorvex {

PaintedPicture::PaintedPicture(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void PaintedPicture::repaint()
{
    polish();
}

void PaintedPicture::geometryChange(const QRectF& now, const QRectF& before)
{
    QQuickItem::geometryChange(now, before);
    if (now.size() != before.size())
        repaint();
}

void PaintedPicture::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemDevicePixelRatioHasChanged || (change == ItemSceneChange && data.window))
        repaint();
}

void PaintedPicture::updatePolish()
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1;
    // Rounded up so that a fractional edge is not cut off: 10.5 units at ratio 1.5 are 15.75,
    // hence 16 pixels.
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    if (pixels.isEmpty()) {
        picture_ = {};
    } else {
        picture_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::transparent);
        QPainter painter(&picture_);
        paint(&painter);
    }
    painted_ = true;
    update();
}

QSGNode* PaintedPicture::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    if (picture_.isNull()) {
        // Returning null does not free the old node, so it must be deleted here.
        delete old;
        return nullptr;
    }
    auto* node = old ? static_cast<QSGImageNode*>(old) : window()->createImageNode();
    // The exchange stands first so that the flag is cleared for a new node too; the other way
    // round, the next frame would upload the same picture again.
    if (std::exchange(painted_, false) || !old) {
        node->setTexture(window()->createTextureFromImage(
            picture_, QQuickWindow::CreateTextureOptions(QQuickWindow::TextureHasAlphaChannel |
                                                         QQuickWindow::TextureCanUseAtlas)));
        node->setOwnsTexture(true);
        node->setSourceRect(picture_.rect());
    }
    // Sized from the picture and not from the item, so that texels meet pixels one to one: 16
    // pixels at ratio 1.5 cover 10.67 units, not 10.5.
    node->setRect(0, 0, picture_.width() / picture_.devicePixelRatio(),
                  picture_.height() / picture_.devicePixelRatio());
    node->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
    return node;
}

} // namespace jorvex
