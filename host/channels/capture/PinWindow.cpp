/*
 * Keeps one pixel of the picture on one pixel of the screen by deriving the window's size and its
 * click mask from the screen's scale, anew whenever the window changes screens. A press stores the
 * pointer's offset in grip_, and the moves that follow read it. Each way of dismissing the window
 * ends in deleteLater(), so the window must live on the heap and goes only once control is back in
 * the event loop.
 */
#include "host/channels/capture/PinWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QtMath>

namespace jorvex::host {
namespace {

/// The pixels that are not wholly transparent; clicks on the others go to the window beneath.
QRegion visibleRegion(const QImage& picture)
{
    const auto alpha = picture.convertToFormat(QImage::Format_Alpha8);
    QList<QRect> runs;
    for (int y = 0; y < alpha.height(); ++y) {
        const auto* row = alpha.constScanLine(y);
        const auto* rowEnd = row + alpha.width();
        // Each turn finds one run of non-zero alpha. A row of 0 0 9 9 0 gives a run at x = 2 that
        // is 2 wide; the next search then reaches the row's end and adds nothing.
        for (const auto* end = row; end != rowEnd;) {
            const auto* begin = std::find_if(end, rowEnd, [](uchar value) { return value != 0; });
            end = std::find(begin, rowEnd, 0);
            if (begin != end)
                runs.append(QRect(int(begin - row), y, int(end - begin), 1));
        }
    }
    // setRects() takes the runs as they are and needs them sorted by row, then by column, neither
    // overlapping nor touching within a row. The scan above yields just that order.
    QRegion region;
    region.setRects(runs.constData(), int(runs.size()));
    return region;
}

/// Where a window of that size goes that would be at `wanted`, moved as little as it takes to lie wholly on
/// the screen's area, or at its top left where it is the larger.
QPoint placed(QPoint wanted, QSize size, const QRect& area)
{
    if (area.isEmpty())
        return wanted;
    // The + 1 is there because QRect::right() is left + width - 1. On an area 1920 wide from 0, a
    // window 300 wide that wants x = 1800 goes to 1620.
    return {std::max(area.left(), std::min(wanted.x(), area.right() + 1 - size.width())),
            std::max(area.top(), std::min(wanted.y(), area.bottom() + 1 - size.height()))};
}

} // namespace

PinWindow::PinWindow(QImage picture, QObject& owner)
    : OverlayWindow("Jorvex截图", owner), picture_(std::move(picture))
{
    auto withAlpha = format();
    withAlpha.setAlphaBufferSize(8);
    setFormat(withAlpha);
    setCursor(Qt::SizeAllCursor);
    // Qt reads this property on showing the window, so that pinning leaves the keyboard focus
    // where it is. A click on the window asks for the focus later.
    setProperty("_q_showWithoutActivating", true);

    const auto pointer = QCursor::pos();
    auto* screen = QGuiApplication::screenAt(pointer);
    setScreen(screen);
    // The screen determines the scale, the scale the size, and centring needs the size, so these
    // steps keep this order.
    fitToScreenScale();
    setPosition(placed(pointer - QPoint(width() / 2, height() / 2), size(),
                       screen ? screen->availableGeometry() : QRect()));
    connect(this, &QWindow::screenChanged, this, &PinWindow::fitToScreenScale);
}

void PinWindow::fitToScreenScale()
{
    picture_.setDevicePixelRatio(devicePixelRatio());
    const auto logical = picture_.deviceIndependentSize();
    // Rounded up so that no pixel is cut off: 400 pixels at a ratio of 1.5 are 266.67 units, which
    // makes a window 267 wide.
    resize(qCeil(logical.width()), qCeil(logical.height()));
    // A mask counts in the window's logical units, hence the copy scaled to the window's size.
    setMask(visibleRegion(picture_.scaled(size())));
}

void PinWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Replaces what is in the buffer, alpha included. Blending would make translucent pixels
    // denser with each repaint.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(), picture_);
}

void PinWindow::mousePressEvent(QMouseEvent* event)
{
    grip_ = event->globalPosition().toPoint() - position();
    raise();
    requestActivate();
}

void PinWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons().testFlag(Qt::LeftButton))
        setPosition(event->globalPosition().toPoint() - grip_);
}

void PinWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        deleteLater();
}

void PinWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        deleteLater();
}

void PinWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        deleteLater();
}

void PinWindow::closeEvent(QCloseEvent*)
{
    deleteLater();
}

} // namespace jorvex::host
