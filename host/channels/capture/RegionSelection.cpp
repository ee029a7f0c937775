/*
 * Turns pointer positions into the rectangle to capture. Before press() the rectangle is that of
 * the window beneath the pointer; after it, that window stays chosen until the pointer has
 * travelled far enough, and then the rectangle spans from the anchor to the pointer. An object
 * serves a single pick, as nothing resets pressed_ or dragged_.
 */
#include "host/channels/capture/RegionSelection.h"

namespace jorvex::host {
namespace {

constexpr int dragThreshold = 4;
constexpr int smallestSide = 2;

bool isLargeEnough(QRect rect)
{
    return rect.width() >= smallestSide && rect.height() >= smallestSide;
}

} // namespace

RegionSelection::RegionSelection(QRect screen, const QList<QRect>& windowFrames) : screen_(screen)
{
    for (const auto& frame : windowFrames) {
        if (isLargeEnough(frame & screen))
            windows_.append(frame & screen);
    }
}

void RegionSelection::press(QPoint point)
{
    // Must run while pressed_ is still false, so that it picks the window at this very point, the
    // one a plain click captures.
    moveTo(point);
    anchor_ = point;
    pressed_ = true;
}

void RegionSelection::moveTo(QPoint point)
{
    pointer_ = point;
    if (!pressed_) {
        const auto hovered =
            std::ranges::find_if(windows_, [&](QRect window) { return window.contains(point); });
        rect_ = hovered == windows_.end() ? QRect() : *hovered;
        return;
    }
    const auto travel = point - anchor_;
    // From (100, 100), a move to (103, 103) is still a click and one to (104, 100) is a drag.
    // Coming back closer does not undo a drag.
    dragged_ |= std::abs(travel.x()) >= dragThreshold || std::abs(travel.y()) >= dragThreshold;
    if (dragged_)
        rect_ = QRect::span(clamped(anchor_), clamped(point));
}

bool RegionSelection::isUsable() const
{
    return isLargeEnough(rect_);
}

QString RegionSelection::hint() const
{
    if (rect_.isEmpty())
        return "拖动选择截图范围   Esc 或右键取消";
    const QString text =
        dragged_ ? "%1 × %2 px   松开完成 · 右键取消" : "%1 × %2 px   点击截取窗口 · 拖动框选";
    return text.arg(rect_.width()).arg(rect_.height());
}

QPoint RegionSelection::clamped(QPoint point) const
{
    return {std::clamp(point.x(), screen_.left(), screen_.right()),
            std::clamp(point.y(), screen_.top(), screen_.bottom())};
}

QRect labelBox(QSize size, QPoint pointer, QRect monitor, int unit)
{
    const int rightmost = monitor.left() + monitor.width() - size.width();
    const int left = std::max(monitor.left(), std::min(pointer.x() + 2 * unit, rightmost));
    QRect box({left, pointer.y() + 3 * unit}, size);
    // With a monitor 1080 high from 0, a unit of 8 and a label 40 high, a pointer at y = 1070
    // would put the top at 1094, so the label moves above the pointer, to 1014.
    if (box.bottom() > monitor.bottom())
        box.moveTop(std::max(monitor.top(), pointer.y() - 2 * unit - size.height()));
    return box;
}

} // namespace jorvex::host
