/*
 * Draws a full circle in the track colour and a round-capped arc over it, and repaints when a
 * property changes.
 */
#include "shared/views/status/ProgressRing.h"

#include <QPainter>

namespace jorvex {

ProgressRing::ProgressRing(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &ProgressRing::changed, this, [this] { update(); });
}

void ProgressRing::paint(QPainter* painter)
{
    constexpr int fullCircle = 360 * 16;
    // Half of the stroke falls outside its path, so the circle shrinks by that much and half a
    // unit more.
    const qreal inset = thickness_ / 2 + 0.5;
    const auto ring = boundingRect().adjusted(inset, inset, -inset, -inset);
    painter->setPen(QPen(trackColor_, thickness_));
    painter->drawEllipse(ring);
    painter->setPen(QPen(color_, thickness_, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock: the start of
    // 1440 is the top, and a value of 0.25 spans -1440, a quarter turn clockwise.
    painter->drawArc(ring, fullCircle / 4, -qRound(std::clamp(value_, 0.0, 1.0) * fullCircle));
}

} // namespace jorvex
