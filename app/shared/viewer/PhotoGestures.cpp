/*
 * Turns presses, moves, wheel turns and double clicks into a zoom and offset, or into a dismissal
 * or swipe. Zoom and offset change together in place(), which clamps them to the viewport. A press
 * records where it began, move() pans a zoomed photo or drags an unzoomed one, and release()
 * decides what the gesture was. The drag distance is kept apart from the offset, so cancelling it
 * leaves the photo's place alone.
 */
#include "shared/viewer/PhotoGestures.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <cmath>

namespace jorvex {
namespace {

constexpr qreal maxZoom = 32;
constexpr qreal doubleClickZoom = 3;
constexpr qreal longPhotoRatio = 0.75;
constexpr qreal slop = 10;
constexpr qreal dismissDistance = 100;
constexpr qreal swipeDistance = 55;
constexpr qreal swipeFlatness = 1.4;
/// The turn of the wheel that zooms by a factor of e; a notch is 120.
constexpr qreal wheelAngle = 400;
/// The second half of the double click that opened the viewer must not close it.
constexpr Duration clickGuard = 600ms;

qreal keptInView(qreal offset, qreal view, qreal fitted, qreal zoom)
{
    // With a view of 400 and zoom 2, a fitted side of 400 gives centre -200 and slack 200, so the
    // offset may run from -400 to 0. A fitted side of 200 just fills the view when zoomed, leaves
    // no slack and is pinned at -200.
    const auto centre = view * (1 - zoom) / 2;
    const auto slack = std::max(0.0, (fitted * zoom - view) / 2);
    return std::clamp(offset, centre - slack, centre + slack);
}

} // namespace

void PhotoGestures::setViewport(QSizeF viewport)
{
    if (std::exchange(viewport_, viewport) == viewport)
        return;
    reset();
    emit layoutChanged();
}

void PhotoGestures::setImageSize(QSizeF size)
{
    if (std::exchange(imageSize_, size) == size)
        return;
    place(zoom_, offset_);
    emit layoutChanged();
}

void PhotoGestures::setImage(const QVariant& image)
{
    if (image_ == image)
        return;
    image_ = image;
    reset();
    emit imageChanged();
}

bool PhotoGestures::isLong() const
{
    return !imageSize_.isEmpty() && !viewport_.isEmpty() &&
           imageSize_.width() / imageSize_.height() <
               std::min(longPhotoRatio, viewport_.width() / viewport_.height());
}

QSizeF PhotoGestures::fittedSize() const
{
    return imageSize_.isEmpty() ? viewport_ : imageSize_.scaled(viewport_, Qt::KeepAspectRatio);
}

void PhotoGestures::place(qreal zoom, QPointF offset)
{
    const auto fitted = fittedSize();
    // Snapping to exactly 1 matters because move() and release() choose between panning and
    // dragging by comparing with 1.
    zoom_ = zoom < 1.001 ? 1 : zoom;
    offset_ = {keptInView(offset.x(), viewport_.width(), fitted.width(), zoom_),
               keptInView(offset.y(), viewport_.height(), fitted.height(), zoom_)};
    emit moved();
}

void PhotoGestures::press(QPointF point)
{
    click_.stop();
    press_ = {point, offset_};
}

void PhotoGestures::move(QPointF point)
{
    if (!press_)
        return;
    const auto distance = point - press_->start;
    // Once set this stays set, so a pointer that wanders off and returns to its start is no click.
    press_->hasMoved |= std::hypot(distance.x(), distance.y()) >= slop;
    if (zoom_ > 1) {
        place(zoom_, press_->offset + distance);
    } else if (!isLong() &&
               std::abs(distance.y()) >= std::max(std::abs(distance.x()), drag_ == 0 ? slop : 0)) {
        drag_ = distance.y();
        emit moved();
    }
}

void PhotoGestures::release(QPointF point)
{
    move(point);
    // Copied before cancel() clears both, since the decisions below still need them.
    const auto press = press_;
    const auto dragged = std::abs(drag_);
    cancel();
    if (!press)
        return;

    const auto distance = point - press->start;
    if (!press->hasMoved) {
        const Duration interval(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        if (Clock::elapsed() - openedAt_ >= clickGuard)
            click_.once(interval, [this] { emit dismissed(); });
    } else if (zoom_ == 1 && std::abs(distance.x()) >= swipeDistance &&
               std::abs(distance.x()) > swipeFlatness * std::abs(distance.y())) {
        emit swiped(distance.x() < 0 ? 1 : -1);
    } else if (dragged > dismissDistance) {
        emit dismissed();
    }
}

void PhotoGestures::cancel()
{
    press_.reset();
    if (std::exchange(drag_, 0) != 0)
        emit moved();
}

bool PhotoGestures::hold()
{
    const bool isLongPress = press_ && !press_->hasMoved;
    if (isLongPress)
        cancel();
    return isLongPress;
}

void PhotoGestures::toggleZoom(QPointF point)
{
    cancel();
    const auto fitted = fittedSize();
    if (zoom_ > 1 || fitted.isEmpty())
        return reset();
    // A 1600 by 900 photo in a 400 by 800 view is fitted to 400 by 225, so filling the height
    // takes 800 / 225, about 3.56, which wins over 3.
    const auto filling = std::max(viewport_.width() / fitted.width(), viewport_.height() / fitted.height());
    zoomAround(point, std::max(filling, doubleClickZoom));
}

void PhotoGestures::wheel(QPointF point, qreal angle)
{
    zoomAround({isLong() ? viewport_.width() / 2 : point.x(), point.y()}, std::exp(angle / wheelAngle));
}

void PhotoGestures::zoomAround(QPointF focal, qreal factor)
{
    const auto zoom = std::clamp(zoom_ * factor, 1.0, maxZoom);
    // Keeps the point under the focal in place: with focal 100, offset 0 and zoom going from 1 to
    // 2, the offset becomes -100, and 100 * 2 - 100 is 100 again. The ratio uses the clamped zoom,
    // so at the limit the photo stays put.
    place(zoom, focal + (offset_ - focal) * (zoom / zoom_));
}

} // namespace jorvex
