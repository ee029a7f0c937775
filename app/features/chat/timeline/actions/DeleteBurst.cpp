/*
 * Plays a short burst of falling, fading shards and then deletes the item. The constructor fixes
 * each shard's random start, speed, shape and turn, and starts the animation. Nothing is moved
 * step by step: every value change asks for a repaint, and paint computes all positions afresh
 * from the progress.
 */
#include "features/chat/timeline/actions/DeleteBurst.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QtMath>

namespace jorvex {
namespace {

constexpr int particleCount = 25;
constexpr int durationMs = 600;
constexpr qreal gravity = 800;
/// Room for the fastest shard.
constexpr qreal extent = 640;
constexpr std::array<QRgb, 4> greys{0xBDBDBD, 0x9E9E9E, 0x757575, 0x90A4AE};

// The upper bound is excluded, so between(0, 4) cut to a whole number gives 0 to 3, valid indexes
// for the four greys.
qreal between(qreal low, qreal high)
{
    return low + QRandomGenerator::global()->bounded(high - low);
}

} // namespace

DeleteBurst::DeleteBurst(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    // The item's half height is 320. A shard flying straight down covers at most 20 from its
    // start, 250 × 0.6 = 150 from its speed and 144 from gravity, 314 in all. Raising the speed,
    // gravity or duration calls for a larger extent.
    setImplicitSize(extent, extent);
    setAntialiasing(true);
    for (int made = 0; made < particleCount; ++made) {
        const qreal angle = between(0, 2 * M_PI);
        particles_.append({
            .start = {between(-40, 40), between(-20, 20)},
            .velocity = between(150, 350) * QPointF(std::cos(angle), std::sin(angle)) - QPointF(0, 100),
            .size = between(4, 12),
            .color = QColor(greys.at(size_t(between(0, greys.size())))),
            .rotation = between(0, 2 * M_PI),
            .spin = between(-5, 5),
        });
    }
    progress_.setStartValue(0.0);
    progress_.setEndValue(1.0);
    progress_.setDuration(durationMs);
    connect(&progress_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Deferred to the event loop, because the animation is a member and is still emitting this
    // signal.
    connect(&progress_, &QVariantAnimation::finished, this, &QObject::deleteLater);
    progress_.start();
}

void DeleteBurst::paint(QPainter* painter)
{
    const qreal progress = progress_.currentValue().toReal();
    const qreal time = progress * durationMs / 1000;
    // Gravity moves all shards alike, so the fall is added once to the shared origin: 400 × 0.6² =
    // 144 pixels at the end.
    const auto origin = boundingRect().center() + QPointF(0, gravity / 2 * time * time);
    painter->setPen(Qt::NoPen);
    painter->setOpacity(1 - progress);
    for (const auto& particle : std::as_const(particles_)) {
        const qreal size = particle.size * (1 - progress / 2);
        const QPointF shard[] = {
            {-size / 2, -size / 3}, {size / 2, -size / 2}, {size / 3, size / 2}, {-size / 3, size / 3}};
        painter->save();
        painter->translate(origin + particle.start + particle.velocity * time);
        // Spin is multiplied by progress, not by seconds, so it is the whole turn in radians over
        // the burst.
        painter->rotate(qRadiansToDegrees(particle.rotation + particle.spin * progress));
        painter->setBrush(particle.color);
        painter->drawConvexPolygon(shard, int(std::size(shard)));
        painter->restore();
    }
}

} // namespace jorvex
