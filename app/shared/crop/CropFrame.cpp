/*
 * Does the geometry of a crop frame in the picture's own coordinates. initial() makes the first
 * frame; moved(), scaled() and resized() take a frame and return a changed one within the limits;
 * pixels() turns it into whole pixels. An aspectRatio of zero or less leaves the shape free.
 */
#include "shared/crop/CropFrame.h"

namespace jorvex {
namespace {

/// Where the limits contradict each other, as on a tiny picture, the upper one holds.
qreal limited(qreal value, qreal lowest, qreal highest)
{
    // std::clamp would be undefined when lowest exceeds highest.
    return std::min(std::max(value, lowest), highest);
}

QRectF around(const QPointF& center, const QSizeF& size)
{
    return {center - QPointF(size.width(), size.height()) / 2, size};
}

} // namespace

QRectF CropFrameRules::initial(qreal share) const
{
    // With a 400 by 300 picture, ratio 1 and share 0.8, the largest frame is 300 by 300 and the
    // result 240 by 240 at (80, 30).
    const auto largest =
        aspectRatio > 0 ? QSizeF(aspectRatio, 1).scaled(picture, Qt::KeepAspectRatio) : picture;
    return around(QRectF({}, picture).center(), largest * share);
}

QRectF CropFrameRules::moved(QRectF frame, const QPointF& offset) const
{
    frame.moveTo(limited(frame.x() + offset.x(), 0, picture.width() - frame.width()),
                 limited(frame.y() + offset.y(), 0, picture.height() - frame.height()));
    return frame;
}

QRectF CropFrameRules::scaled(const QRectF& frame, qreal factor) const
{
    // For a 200 by 100 frame in a 400 by 300 picture with a minimum side of 50, the factor stays
    // between 0.5 and 2.
    factor = limited(factor, minimumSide / std::min(frame.width(), frame.height()),
                     std::min(picture.width() / frame.width(), picture.height() / frame.height()));
    // Growing about the centre can cross the picture's border; a move by nothing brings the frame
    // back inside.
    return moved(around(frame.center(), frame.size() * factor), {});
}

QRectF CropFrameRules::resized(const QRectF& frame, Qt::Edges edges, const QPointF& offset) const
{
    const bool left = edges & Qt::LeftEdge, top = edges & Qt::TopEdge;
    const bool horizontal = left || edges & Qt::RightEdge, vertical = top || edges & Qt::BottomEdge;
    // The edge opposite the dragged one stays put, so the room is measured from there.
    const QSizeF room(left ? frame.right() : picture.width() - frame.left(),
                      top ? frame.bottom() : picture.height() - frame.top());
    auto width = horizontal ? frame.width() + (left ? -offset.x() : offset.x()) : frame.width();
    auto height = vertical ? frame.height() + (top ? -offset.y() : offset.y()) : frame.height();

    if (aspectRatio > 0) {
        // A side edge leads by width, a top or bottom edge by height, and a corner by whichever
        // gives the larger frame.
        width = !vertical     ? width
                : !horizontal ? height * aspectRatio
                              : std::max(width, height * aspectRatio);
        // The shorter side must reach the minimum: with ratio 2 and minimum 50 the width is at
        // least 100.
        width = limited(width, minimumSide * std::max(1.0, aspectRatio),
                        std::min(room.width(), room.height() * aspectRatio));
        height = width / aspectRatio;
    } else {
        width = limited(width, minimumSide, room.width());
        height = limited(height, minimumSide, room.height());
    }
    return {left ? frame.right() - width : frame.left(), top ? frame.bottom() - height : frame.top(), width,
            height};
}

QRect CropFrameRules::pixels(const QRectF& frame) const
{
    const auto whole = picture.toSize();
    // The size is fixed before the position, so that rounding cannot push the frame out. In a
    // picture 101 wide, x 50.5 and width 50.5 both round to 51, and x is then held at 50.
    const auto size = frame.size().toSize().expandedTo({1, 1}).boundedTo(whole);
    return {QPoint(std::clamp(qRound(frame.x()), 0, whole.width() - size.width()),
                   std::clamp(qRound(frame.y()), 0, whole.height() - size.height())),
            size};
}

} // namespace jorvex
