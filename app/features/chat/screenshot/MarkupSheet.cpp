/*
 * Keeps the state of an edit: finished marks in markup_, undone ones in redo_, and the one being
 * dragged in active_. A drag goes from beginDrag through dragTo to endDrag, which records the mark
 * or drops it; calls without an active mark do no harm to the list. Changes to the picture emit
 * changed(), which makes the canvas repaint.
 */
#include "features/chat/screenshot/MarkupSheet.h"

namespace jorvex {
namespace {

constexpr qreal smallestCrop = 2;

QPointF clamped(QPointF point)
{
    return {std::clamp(point.x(), 0.0, 1.0), std::clamp(point.y(), 0.0, 1.0)};
}

} // namespace

void MarkupSheet::open(const Markup& markup)
{
    // Takes over the screenshot alone; marks, radius and shadow stay as they are.
    markup_.size = markup.size;
    markup_.picture = markup.picture;
    markup_.mosaic = markup.mosaic;
    emit changed();
}

Markup MarkupSheet::preview() const
{
    auto shown = markup_;
    if (active_)
        shown.marks.append(*active_);
    return shown;
}

void MarkupSheet::setRadius(qreal radius)
{
    markup_.radius = radius;
    emit changed();
}

void MarkupSheet::setShadow(bool shadow)
{
    markup_.shadow = shadow;
    emit changed();
}

void MarkupSheet::click(QPointF point)
{
    // Other tools need two points to span something, so a click does nothing for them.
    if (Tool(tool_) == Tool::text)
        emit textWanted(point);
    else if (Tool(tool_) == Tool::pen)
        record(mark(Tool::pen, point));
}

void MarkupSheet::addText(QPointF point, const QString& text)
{
    if (!text.isEmpty())
        record(mark(Tool::text, point, text));
}

void MarkupSheet::beginDrag(QPointF point)
{
    if (Tool(tool_) != Tool::text)
        active_ = mark(Tool(tool_), point);
}

void MarkupSheet::dragTo(QPointF point)
{
    if (!active_)
        return;
    // Each move is kept. A pen draws them all, while a rectangle or an arrow goes by the first and
    // the last.
    active_->points.append(clamped(point));
    emit changed();
}

void MarkupSheet::endDrag()
{
    if (!active_)
        return;
    // Measured in screenshot pixels: a crop over 0.001 of a width of 1000 is 1 pixel wide and is
    // dropped.
    const auto area = active_->rect(markup_.size);
    if (active_->tool == Tool::crop && std::min(area.width(), area.height()) < smallestCrop)
        cancelDrag();
    else
        record(*active_);
}

void MarkupSheet::cancelDrag()
{
    active_.reset();
    emit changed();
}

Mark MarkupSheet::mark(Tool tool, QPointF point, const QString& text) const
{
    return {tool, color_, strokeWidth_, {clamped(point)}, text};
}

void MarkupSheet::record(const Mark& mark)
{
    // Comes before the reset, since endDrag passes a reference to the mark inside active_. A new
    // mark also ends the chance to redo older ones.
    markup_.marks.append(mark);
    redo_.clear();
    active_.reset();
    emit changed();
    emit recorded();
}

void MarkupSheet::moveLast(QList<Mark>& from, QList<Mark>& to)
{
    if (from.isEmpty())
        return;
    to.append(from.takeLast());
    emit changed();
}

} // namespace jorvex
