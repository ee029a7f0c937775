/*
 * Paints portraits, landscapes and a mock code with QPainter and stores them as PNG uploads. Each
 * public function passes a drawing to storeDrawing(), which owns the image and gives the painter a
 * 100 by 100 coordinate system whatever the size in pixels. Nothing is random, so the same
 * arguments give the same picture.
 */
#include "tools/devserver/DemoPictures.h"

#include "tools/devserver/Uploads.h"

#include <QBuffer>
#include <QPainterPath>

namespace jorvex::devserver {
namespace {

/// The drawing works in a square of 100 by 100, stretched over the picture.
QString storeDrawing(Backend& backend, const QString& folder, QSize size,
                     const std::function<void(QPainter&)>& draw)
{
    // The pixels start out undefined, so each drawing has to begin by filling the whole square.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setWindow(0, 0, 100, 100);
    draw(painter);
    // Painting has to end before the image is saved.
    painter.end();

    QBuffer png;
    image.save(&png, "PNG");
    return storeUpload(backend, folder, "demo.png", png.data());
}

void disc(QPainter& painter, const QColor& color, QPointF center, qreal width, qreal height)
{
    painter.setBrush(color);
    // Callers give full widths and heights, while drawEllipse() takes radii.
    painter.drawEllipse(center, width / 2, height / 2);
}

void drawPortrait(QPainter& painter, int number)
{
    constexpr std::array<QRgb, 4> skins{0xF6D2B8, 0xE3B08A, 0xF2C9A0, 0xA9714B};
    constexpr std::array<QRgb, 5> hairs{0x7A3E1D, 0x3A2A20, 0x1E1B1A, 0xC58B3A, 0x24201F};
    // The number must not be negative. With 4 skins and 5 hair colours, the same pair returns
    // after 20 numbers.
    const QColor skin(skins.at(number % skins.size()));
    const QColor hair(hairs.at(number % hairs.size()));
    // Steps of 83 degrees keep neighbours apart: numbers 0, 1, 2 and 3 get the hues 150, 233, 316
    // and 39.
    const int hue = (150 + 83 * number) % 360;

    painter.fillRect(0, 0, 100, 100, QColor::fromHsl(hue, 140, 200));
    // Later shapes cover earlier ones, so the long hair of even numbers is painted before
    // shoulders, neck and face, and shows only around them.
    if (number % 2 == 0)
        disc(painter, hair, {50, 54}, 58, 70);
    disc(painter, QColor::fromHsl((hue + 20) % 360, 130, 100), {50, 108}, 80, 64);
    disc(painter, skin.darker(108), {50, 73}, 17, 20);
    disc(painter, skin, {50, 47}, 43, 49);
    painter.setBrush(hair);
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock. The chord spans
    // 168 degrees, tilted one way for even numbers and the other way for odd ones.
    painter.drawChord(QRectF(26.5, 18, 47, 48), (number % 2 == 0 ? -8 : 14) * 16, 168 * 16);
    for (const qreal x : {41.5, 58.5})
        disc(painter, QColor(0x2B2523), {x, 49}, 4.2, 4.8);
    // The mouth comes last because it needs a pen, which would outline any disc painted after it.
    painter.setPen(QPen(QColor(0x9C4A3C), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(43, 52, 14, 10), 205 * 16, 130 * 16);
}

void drawLandscape(QPainter& painter, int hue, qreal aspect)
{
    QLinearGradient sky(0, 0, 0, 70);
    sky.setColorAt(0, QColor::fromHsl(hue, 170, 165));
    sky.setColorAt(1, QColor(0xFDE9CF));
    painter.fillRect(0, 0, 100, 100, sky);
    // Dividing by the aspect keeps the sun round once the square is stretched. At 200 by 100
    // pixels it is 11 units of 2 pixels wide and 22 units of 1 pixel high.
    disc(painter, QColor(0xFFF6D8), {70, 30}, 22 / aspect, 22);
    // From back to front: the bases lie at 58, 73 and 88, so each nearer ridge covers the foot of
    // the one behind.
    for (int ridge = 0; ridge < 3; ++ridge) {
        const qreal base = 58 + 15 * ridge;
        const qreal peak = ridge % 2 == 0 ? 32 : 72;
        QPainterPath hills({0, 100});
        for (const QPointF corner : {QPointF(0, base + 4),
                                     {peak - 14, base - 10},
                                     {peak, base - 24 + 4 * ridge},
                                     {peak + 22, base},
                                     {100, base - 6},
                                     {100, 100}})
            hills.lineTo(corner);
        // Adding 345 turns the hue back by 15 degrees without going negative. The lightness falls
        // from 125 to 93 to 61 towards the viewer.
        painter.fillPath(hills, QColor::fromHsl((hue + 345 - 15 * ridge) % 360, 90, 125 - 32 * ridge));
    }
}

/// The look of a code to scan: the three corner squares and a scatter of modules, in a grid of 25.
void drawReceivingCode(QPainter& painter)
{
    constexpr int modules = 25;
    // Two extra modules leave a white margin one module wide on every side.
    constexpr qreal size = 100.0 / (modules + 2);
    painter.fillRect(QRectF(0, 0, 100, 100), Qt::white);
    const auto module = [&](int column, int row) {
        painter.fillRect(QRectF((column + 1) * size, (row + 1) * size, size, size), Qt::black);
    };
    const auto inCorner = [](int column, int row) {
        // A corner square is 7 modules wide; the eighth keeps a blank strip between it and the
        // scatter.
        return (column < 8 && row < 8) || (column >= modules - 8 && row < 8) ||
               (column < 8 && row >= modules - 8);
    };
    for (const auto [left, top] : {std::pair{0, 0}, {modules - 7, 0}, {0, modules - 7}}) {
        for (int step = 0; step < 7; ++step) {
            for (const auto [column, row] :
                 {std::pair{step, 0}, {step, 6}, {0, step}, {6, step}, {2 + step % 3, 2 + step / 3}})
                module(left + column, top + row);
        }
        module(left + 4, top + 4);
    }
    quint32 seed = 7;
    for (int row = 0; row < modules; ++row)
        for (int column = 0; column < modules; ++column) {
            // Unsigned arithmetic simply wraps around, and the fixed seed gives the same scatter
            // each time. The test below takes a higher bit because the lowest one of such a
            // generator merely alternates.
            seed = seed * 1103515245 + 12345;
            if (!inCorner(column, row) && (seed >> 16) % 2 == 0)
                module(column, row);
        }
}

} // namespace

QString storeDemoReceivingCode(Backend& backend)
{
    // 27 modules across 270 pixels make each exactly 10 pixels wide, so the edges stay sharp.
    return storeDrawing(backend, "images", {270, 270}, drawReceivingCode);
}

QString storeDemoPortrait(Backend& backend, int number)
{
    return storeDrawing(backend, "avatars", {192, 192},
                        [&](QPainter& painter) { drawPortrait(painter, number); });
}

QString storeDemoLandscape(Backend& backend, const QString& folder, QSize size, int hue)
{
    return storeDrawing(backend, folder, size, [&](QPainter& painter) {
        // The cast avoids integer division, which would turn 4:3 into 1. The height must not be
        // zero.
        drawLandscape(painter, hue, qreal(size.width()) / size.height());
    });
}

} // namespace jorvex::devserver
