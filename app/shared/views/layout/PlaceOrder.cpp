/*
 * Restacks an item's children by position just before the window handles Tab or Shift+Tab.
 * setTarget() follows the target from window to window, watch() moves the event filter along, and
 * eventFilter() calls sort(), which takes its order from readingOrderOf().
 */
#include "shared/views/layout/PlaceOrder.h"

#include <QKeyEvent>
#include <QQuickWindow>

#include <algorithm>
#include <tuple>
#include <vector>

namespace jorvex {

QList<qsizetype> readingOrderOf(const QList<QPointF>& places)
{
    // The index comes last in the key to settle ties, since std::sort alone may swap equals.
    // Places (x, y) of (0, 10), (0, 0) and (5, 0) give the order 1, 2, 0.
    std::vector<std::tuple<qreal, qreal, qsizetype>> keys;
    keys.reserve(std::size_t(places.size()));
    for (qsizetype index = 0; index < places.size(); ++index)
        keys.emplace_back(places[index].y(), places[index].x(), index);
    std::sort(keys.begin(), keys.end());
    QList<qsizetype> order;
    order.reserve(places.size());
    for (const auto& key : keys)
        order.append(std::get<2>(key));
    return order;
}

void PlaceOrder::setTarget(QQuickItem* target)
{
    disconnect(std::exchange(windowWatch_, {}));
    target_ = target;
    if (target)
        windowWatch_ = connect(target, &QQuickItem::windowChanged, this, &PlaceOrder::watch);
    watch(target ? target->window() : nullptr);
}

void PlaceOrder::watch(QQuickWindow* window)
{
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window)
        window->installEventFilter(this);
}

bool PlaceOrder::eventFilter(QObject* watched, QEvent* event)
{
    // Before the window hands the key on, so that its focus chain, and whatever a focused item does with the
    // key, meets the children in their order.
    if (event->type() == QEvent::KeyPress && target_) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            sort(*target_);
    }
    return QObject::eventFilter(watched, event);
}

void PlaceOrder::sort(QQuickItem& target)
{
    // A copy of the list from before any restacking, so the indexes in the order stay valid while
    // the item's own list changes.
    const auto children = target.childItems();
    // Nothing to order; and the toolkit's list compares empty lists by a null pointer.
    if (children.size() < 2)
        return;
    QList<QPointF> places;
    places.reserve(children.size());
    for (const auto* child : children)
        places.append(child->position());
    const auto order = readingOrderOf(places);
    QQuickItem* previous = nullptr;
    bool inOrder = true;
    for (qsizetype at = 0; at < order.size(); ++at) {
        auto* child = children[order[at]];
        // Stays false from the first child out of place: those before it are not touched, and each
        // later one is stacked after its predecessor. For the order 0, 2, 1, child 0 stays, 2 goes
        // after 0 and 1 after 2.
        inOrder = inOrder && order[at] == at;
        if (!inOrder && previous)
            child->stackAfter(previous);
        else if (!inOrder)
            child->stackBefore(children.first());
        previous = child;
    }
}

} // namespace jorvex
