/*
 * Draws a repeating sheet of line figures over an item. The constructor turns icon-font glyphs
 * into outlines once, and paint() only places, tilts and strokes them on a grid, so painting loads
 * no font. A new colour or radius asks for a repaint.
 */
#include "shared/appearance/ChatPattern.h"

#include "core/theme/ThemeSource.h"

#include <QPainter>

namespace jorvex {
namespace {

constexpr int figureSize = 38;
constexpr int cellSize = 72;
constexpr int figuresPerTileSide = 4;
constexpr std::array<const char*, figuresPerTileSide * figuresPerTileSide> figureNames{
    "chat_bubble", "favorite", "local_cafe", "star",      "eco",     "music_note", "send", "cloud",
    "pets",        "sailing",  "bedtime",    "lightbulb", "terrain", "icecream",   "spa",  "flight"};

} // namespace

ChatPattern::ChatPattern(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    QFont font(ThemeSource::iconFont());
    font.setPixelSize(figureSize);
    for (const auto* name : figureNames) {
        QPainterPath figure;
        figure.addText(0, 0, font, ThemeSource::iconText(name));
        // Centred on the origin, so that the rotation in paint() turns a figure about its own
        // middle.
        figures_.append(figure.translated(-figure.boundingRect().center()));
    }
    connect(this, &ChatPattern::colorChanged, this, [this] { update(); });
    connect(this, &ChatPattern::radiusChanged, this, [this] { update(); });
}

void ChatPattern::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    if (radius_ > 0) {
        QPainterPath outline;
        outline.addRoundedRect(boundingRect(), radius_, radius_);
        painter->setClipPath(outline);
    }
    const QPen pen(color_, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Goes one cell past the item's size, because a figure centred beyond the far edge can still
    // reach into view.
    for (int row = 0; row * cellSize < height() + cellSize; ++row) {
        for (int column = 0; column * cellSize < width() + cellSize; ++column) {
            // Every second row shifts the sequence by one: row 2, column 3 gives 8 + (3 + 1) % 4 =
            // 8, "pets".
            const int index =
                row % figuresPerTileSide * figuresPerTileSide + (column + row / 2) % figuresPerTileSide;
            QTransform place;
            // Odd rows start half a cell, 36, further right.
            place.translate(column * cellSize + row % 2 * cellSize / 2, row * cellSize);
            // Tilts by -30 to 29 degrees, fixed for each figure: index 8 gives 296 % 60 - 30 = 26.
            place.rotate(index * 37 % 60 - 30);
            painter->strokePath(place.map(figures_.at(index)), pen);
        }
    }
}

} // namespace jorvex
