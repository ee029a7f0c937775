/*
 * Draws a row of rounded bars, coloured up to the progress, and repaints whenever a property
 * changes.
 */
#include "features/chat/attachments/voice/VoiceWave.h"

#include <QPainter>

#include <numbers>
#include <random>

namespace jorvex {
namespace {

constexpr int barCount = 20;
constexpr qreal barWidth = 3;
constexpr unsigned heightSeed = 42;

} // namespace

VoiceWave::VoiceWave(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &VoiceWave::changed, this, [this] { update(); });
}

void VoiceWave::paint(QPainter* painter)
{
    // Seeded anew for each paint, or the bars would change height with each repaint.
    std::minstd_rand heights(heightSeed);
    // The last bar ends at the right edge: at width 79 the pitch is 4, and bar 19 spans 76 to 79.
    const auto pitch = (width() - barWidth) / (barCount - 1);
    painter->setPen(Qt::NoPen);
    for (int bar = 0; bar < barCount; ++bar) {
        const bool isPlayed = bar < progress_ * barCount;
        auto length = height() * (0.3 + 0.7 * qreal(heights()) / qreal(std::minstd_rand::max()));
        if (playing_ && isPlayed)
            length *= 0.7 + 0.3 * std::sin(0.3 * bar + 2 * std::numbers::pi * phase_);
        painter->setBrush(isPlayed ? playedColor_ : idleColor_);
        painter->drawRoundedRect(QRectF(bar * pitch, (height() - length) / 2, barWidth, length), barWidth / 2,
                                 barWidth / 2);
    }
}

} // namespace jorvex
