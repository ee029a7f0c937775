/*
 * Shows a sheet's preview and passes the pointer on to it as fractions of the picture. A press is
 * held in pressedAt_ until the pointer has moved far enough; from then on it is a drag, and
 * otherwise the release makes it a click. Painting and pointer handling both go by pictureRect(),
 * so a mark lands where the pointer is.
 */
#include "features/chat/screenshot/MarkupCanvas.h"

#include <QCursor>
#include <QPainter>
#include <QQuickWindow>

namespace jorvex {
namespace {

constexpr qreal dragThreshold = 2;

} // namespace

MarkupCanvas::MarkupCanvas(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::CrossCursor);
}

void MarkupCanvas::setSheet(MarkupSheet* sheet)
{
    sheet_ = sheet;
    if (sheet)
        connect(sheet, &MarkupSheet::changed, this, [this] { update(); });
}

QRectF MarkupCanvas::pictureRect() const
{
    if (!sheet_ || !sheet_->isLoaded())
        return {};
    // Leaves 21 pixels on each side: an item of 442 by 342 has room for 400 by 300, where a
    // screenshot of 1600 by 900 is shown at 400 by 225. The minimum of 1 by 1 keeps fractionAt
    // from dividing by zero.
    const auto room = size().toSize() - 2 * QSize(previewShadowReach, previewShadowReach);
    const auto shown = sheet_->markup().size.scaled(room, Qt::KeepAspectRatio).expandedTo({1, 1});
    return QRect(QPoint(int(width() - shown.width()) / 2, int(height() - shown.height()) / 2), shown);
}

void MarkupCanvas::paint(QPainter* painter)
{
    const auto area = pictureRect();
    if (area.isEmpty())
        return;
    auto markup = sheet_->preview();
    // Scaled to device pixels, so the picture stays sharp on a high-density screen. markup.size
    // keeps the original size, which the marks are scaled by.
    const auto pixels = (area.size() * window()->effectiveDevicePixelRatio()).toSize();
    if (backdrop_.size() != pixels)
        backdrop_ = markup.picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    markup.picture = backdrop_;
    painter->translate(area.topLeft());
    paintMarkup(*painter, markup, area.size());
}

void MarkupCanvas::mousePressEvent(QMouseEvent* event)
{
    // A drag may start just beside the picture, which is how a mark gets to its very edge.
    const qreal slack = previewShadowReach;
    const auto area = pictureRect();
    event->setAccepted(!area.isEmpty() &&
                       area.adjusted(-slack, -slack, slack, slack).contains(event->position()));
    if (event->isAccepted())
        pressedAt_ = event->position();
}

void MarkupCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // The drag begins where the button went down, not where the threshold was crossed. Emptying
    // pressedAt_ also tells the release that this was a drag.
    if (pressedAt_ && QLineF(*pressedAt_, event->position()).length() >= dragThreshold)
        sheet_->beginDrag(fractionAt(*std::exchange(pressedAt_, std::nullopt)));
    sheet_->dragTo(fractionAt(event->position()));
}

void MarkupCanvas::mouseReleaseEvent(QMouseEvent*)
{
    // Unlike a drag, a click has to lie within the picture itself.
    if (const auto position = std::exchange(pressedAt_, std::nullopt); !position)
        sheet_->endDrag();
    else if (pictureRect().contains(*position))
        sheet_->click(fractionAt(*position));
}

void MarkupCanvas::mouseUngrabEvent()
{
    pressedAt_.reset();
    if (sheet_)
        sheet_->cancelDrag();
}

QPointF MarkupCanvas::fractionAt(QPointF position) const
{
    const auto area = pictureRect();
    return {(position.x() - area.x()) / area.width(), (position.y() - area.y()) / area.height()};
}

} // namespace jorvex
