#pragma once

#include <QRectF>

namespace jorvex {

/// How a crop frame may lie on a picture. Every rectangle is in the picture's pixels and stays inside it.
struct CropFrameRules {
    QSizeF picture;
    /// Width by height; 0 leaves the shape free.
    qreal aspectRatio = 0;
    qreal minimumSide = 1;

    /// Centred, at a share of the largest frame that fits.
    QRectF initial(qreal share) const;
    QRectF moved(QRectF frame, const QPointF& offset) const;
    /// Grown or shrunk about its centre.
    QRectF scaled(const QRectF& frame, qreal factor) const;
    /// With some of its edges dragged, while the opposite ones stay.
    QRectF resized(const QRectF& frame, Qt::Edges edges, const QPointF& offset) const;
    /// The whole pixels that the frame selects; a square frame selects a square.
    QRect pixels(const QRectF& frame) const;
};

} // namespace jorvex
