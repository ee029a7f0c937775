/*
 * Paints a picture with a seeded random generator and returns it as a PNG. The seed is a checksum
 * of the center text alone, so other query values have no effect on the picture.
 */
#include "tools/devserver/Routes.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

namespace jorvex::devserver {
namespace {

/// Made-up streets with a pin in the middle; the same ones for the same place.
Response staticMap(Request& request)
{
    QImage map(800, 360, QImage::Format_RGB32);
    map.fill(QColor(0xEDEBE4));
    // Every shape draws its numbers from this one sequence, so one more random call changes all
    // that is painted after it. The text counts, not the place: "1.0,2.0" and "1.00,2.00" can give
    // different streets.
    QRandomGenerator random(qChecksum(request.query("center").toUtf8()));
    QPainter painter(&map);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto ground : {0xCDE6C4, 0xCDE6C4, 0xB5D8EE})
        painter.fillRect(random.bounded(map.width()), random.bounded(map.height()), 150, 100, QColor(ground));
    painter.setPen(QPen(Qt::white, 12));
    // The upper bound is excluded, so the steps are 80 to 179 pixels wide; being never zero, they
    // also make sure that the loop ends.
    for (int x = 0; x < map.width(); x += random.bounded(80, 180))
        painter.drawLine(x, 0, x + 40, map.height());
    for (int y = 30; y < map.height(); y += random.bounded(70, 130))
        painter.drawLine(0, y, map.width(), y - 30);
    painter.setBrush(QColor(0xE53935));
    painter.drawEllipse(map.rect().center(), 24, 24);
    painter.end();

    QBuffer png;
    map.save(&png, "PNG");
    return Response::raw(200, png.data(), "image/png");
}

} // namespace

void addMapEndpoints(Routes& routes)
{
    routes.getAtRoot("/staticmap.php", staticMap, Access::anyone);
}

} // namespace jorvex::devserver
