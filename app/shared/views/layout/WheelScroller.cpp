/*
 * Turns wheel events on the target into scrolling along one axis. eventFilter() moves the view at
 * once for a touchpad's pixel stream and gives other steps to scrollBy(), which runs this object
 * as an animation; updateCurrentTime() then covers part of the remaining distance at each tick.
 * Both paths end in move(), which goes no further than room() allows.
 */
#include "shared/views/layout/WheelScroller.h"

#include <QWheelEvent>

#include <cmath>

namespace jorvex {
namespace {

constexpr qreal pixelsPerNotch = 96;
constexpr qreal glideTimeConstantMs = 45;

} // namespace

void WheelScroller::setTarget(QQuickItem* target)
{
    if (target_)
        target_->removeEventFilter(this);
    target_ = target;
    if (target_)
        target_->installEventFilter(this);
}

void WheelScroller::scrollBy(qreal distance)
{
    // What is left of a glide counts only in the same direction: with 60 left, a further 96 makes
    // 156, while -96 drops the 60 and turns back at once.
    remaining_ = distance + (state() == Running && remaining_ * distance > 0 ? remaining_ : 0);
    if (state() != Running) {
        lastTime_ = 0;
        start();
    }
}

bool WheelScroller::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    // A touchpad sends a fine stream of its own, which needs no smoothing.
    const bool fine = wheel->phase() != Qt::NoScrollPhase && !wheel->pixelDelta().isNull();
    const auto delta =
        fine ? QPointF(wheel->pixelDelta())
             : QPointF(wheel->angleDelta()) * pixelsPerNotch / QWheelEvent::DefaultDeltasPerStep;
    // A positive wheel delta points to the start of the content, a positive distance to its end. A
    // horizontal view also takes the vertical wheel when there is no sideways delta.
    const qreal distance = -(orientation_ == Qt::Horizontal && delta.x() != 0 ? delta.x() : delta.y());

    // At its end the event goes on to whatever scrolls around this.
    wheel->setAccepted(room(distance) != 0);
    if (wheel->isAccepted() && fine)
        move(distance);
    else if (wheel->isAccepted())
        scrollBy(distance);
    return true;
}

void WheelScroller::updateCurrentTime(int time)
{
    const int passed = time - std::exchange(lastTime_, time);
    if (passed <= 0)
        return;
    const qreal share = 1 - std::exp(-passed / glideTimeConstantMs);
    // Rounded up to whole pixels, so that the shrinking steps still reach the end. With 96 left
    // and 16 ms passed, the share is about 0.3 and the step 29, which leaves 67.
    const qreal step = std::copysign(std::ceil(std::abs(remaining_) * share), remaining_);
    remaining_ = std::abs(step) >= std::abs(remaining_) ? 0 : remaining_ - step;
    if (!move(step) || remaining_ == 0) {
        remaining_ = 0;
        stop();
    }
}

qreal WheelScroller::room(qreal distance) const
{
    if (!target_)
        return 0;
    const qreal origin = read("originY", "originX");
    const qreal first = origin - read("topMargin", "leftMargin");
    const qreal last = origin + read("contentHeight", "contentWidth") + read("bottomMargin", "rightMargin") -
                       read("height", "width");
    if (last <= first)
        return 0;
    const qreal position = read("contentY", "contentX");
    const qreal possible = std::clamp(position + distance, first, last) - position;
    // A position already beyond a bound clamps backwards, against the distance, and counts as no
    // room, as does less than half a pixel.
    return possible * distance > 0 && std::abs(possible) >= 0.5 ? possible : 0;
}

bool WheelScroller::move(qreal distance)
{
    const qreal possible = room(distance);
    if (possible == 0)
        return false;
    target_->setProperty(orientation_ == Qt::Vertical ? "contentY" : "contentX",
                         read("contentY", "contentX") + possible);
    emit scrolled();
    return true;
}

// Needs a target: room() checks for one first, and move() reads only after room() has found some.
qreal WheelScroller::read(const char* vertical, const char* horizontal) const
{
    return target_->property(orientation_ == Qt::Vertical ? vertical : horizontal).toReal();
}

} // namespace jorvex
