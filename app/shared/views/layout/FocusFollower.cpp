/*
 * Scrolls a view when its window's focus moves to an item inside the view's content. setTarget()
 * watches the target for a change of window, follow() watches that window for a change of focus,
 * and reveal() measures the focused item and scrolls each axis on its own. The view is reached by
 * property names, so a name that it lacks reads as 0.
 */
#include "shared/views/layout/FocusFollower.h"

#include <QQuickWindow>

#include <cmath>

namespace jorvex {
namespace {

/// Room for the focus ring, which lies just outside the control.
constexpr qreal ringMargin = 6;

qreal read(const QQuickItem& view, const char* name)
{
    return view.property(name).toReal();
}

} // namespace

void FocusFollower::setTarget(QQuickItem* target)
{
    disconnect(std::exchange(windowWatch_, {}));
    target_ = target;
    if (target)
        windowWatch_ = connect(target, &QQuickItem::windowChanged, this, &FocusFollower::follow);
    follow(target ? target->window() : nullptr);
}

qreal FocusFollower::distanceToShow(qreal start, qreal end, qreal length)
{
    // In a view 100 long, a stretch from 90 to 130 gives 130 - 100 = 30, and one from -20 to 10
    // gives -20.
    if (start >= 0 && end <= length)
        return 0;
    // Too long to fit: from 150 to 400 gives 150, which brings the start to the near edge, while
    // from -50 to 200 stays put.
    if (end - start > length)
        return start < length && end > 0 ? 0 : start;
    return start < 0 ? start : end - length;
}

void FocusFollower::follow(QQuickWindow* window)
{
    disconnect(std::exchange(focusWatch_, {}));
    if (window)
        focusWatch_ = connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusFollower::reveal);
}

void FocusFollower::reveal()
{
    if (!target_ || !target_->window() || !target_->isVisible())
        return;
    const auto* focused = target_->window()->activeFocusItem();
    // Only what scrolls with the content: the view's own scroll bar stays where it is.
    const auto* content = target_->property("contentItem").value<QQuickItem*>();
    if (!focused || !content || !content->isAncestorOf(focused))
        return;
    // Measured against the view and not its content, so the current scroll position is already
    // counted in.
    const auto place = focused->mapRectToItem(target_, QRectF(0, 0, focused->width(), focused->height()))
                           .adjusted(-ringMargin, -ringMargin, ringMargin, ringMargin);
    scroll(distanceToShow(place.top(), place.bottom(), target_->height()), true);
    scroll(distanceToShow(place.left(), place.right(), target_->width()), false);
}

void FocusFollower::scroll(qreal distance, bool vertical)
{
    if (std::round(distance) == 0)
        return;
    const auto& view = *target_;
    const qreal origin = read(view, vertical ? "originY" : "originX");
    const qreal first = origin - read(view, vertical ? "topMargin" : "leftMargin");
    const qreal last = origin + read(view, vertical ? "contentHeight" : "contentWidth") +
                       read(view, vertical ? "bottomMargin" : "rightMargin") -
                       read(view, vertical ? "height" : "width");
    // Content that fits has nowhere to go, and std::clamp below needs its lower bound not to
    // exceed the upper.
    if (last <= first)
        return;
    const char* position = vertical ? "contentY" : "contentX";
    const qreal to = std::round(std::clamp(read(view, position) + distance, first, last));
    target_->setProperty(position, to);
}

} // namespace jorvex
