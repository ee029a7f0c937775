/*
 * Joins a grab of each monitor into one picture, drawn at the monitor's physical corner relative
 * to the rectangle around them all.
 */
#include "host/channels/capture/Snapshot.h"

#include "host/imaging/Bitmaps.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace jorvex::host {
namespace {

constexpr qint64 maxScreenPixels = 64'000'000;

} // namespace

QRect physicalGeometry(const QScreen& screen)
{
    // Qt scales a screen's size but leaves its corner where the system has it.
    return {screen.geometry().topLeft(), screen.size() * screen.devicePixelRatio()};
}

QPoint physicalPoint(const QScreen& screen, QPointF local)
{
    return screen.geometry().topLeft() + (local * screen.devicePixelRatio()).toPoint();
}

QRect Snapshot::virtualScreen()
{
    QRect bounds;
    for (const auto* screen : QGuiApplication::screens())
        bounds |= physicalGeometry(*screen);
    // Gaps in the layout count as well, because the picture covers the whole rectangle.
    return pixelCount(bounds.size()) <= maxScreenPixels ? bounds : QRect();
}

Snapshot Snapshot::take()
{
    const auto bounds = virtualScreen();
    QImage picture(bounds.size(), QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    // Parts of the rectangle that no monitor covers stay black.
    picture.fill(Qt::black);

    QPainter painter(&picture);
    for (auto* screen : QGuiApplication::screens()) {
        auto pixels = screen->grabWindow(0);
        if (pixels.isNull())
            return {};
        // With its own ratio the grab would be drawn shrunk on a scaled screen.
        pixels.setDevicePixelRatio(1);
        painter.drawPixmap(physicalGeometry(*screen).topLeft() - bounds.topLeft(), pixels);
    }
    painter.end();
    return {bounds, picture};
}

} // namespace jorvex::host
