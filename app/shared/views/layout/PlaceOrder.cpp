#include "shared/views/layout/PlaceOrder.h"

#include <QKeyEvent>
#include <QQuickWindow>

#include <algorithm>
#include <tuple>
#include <vector>

namespace jorvex {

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
    const auto children = target.childItems();
    // Nothing to order; and the toolkit's list compares empty lists by a null pointer.
    if (children.size() < 2)
        return;
    // Of two at one place, the one before stays before.
    std::vector<std::tuple<qreal, qreal, qsizetype>> places;
    places.reserve(std::size_t(children.size()));
    for (qsizetype index = 0; index < children.size(); ++index)
        places.emplace_back(children[index]->y(), children[index]->x(), index);
    std::sort(places.begin(), places.end());
    QQuickItem* previous = nullptr;
    bool inOrder = true;
    for (std::size_t at = 0; at < places.size(); ++at) {
        auto* child = children[std::get<2>(places[at])];
        inOrder = inOrder && std::get<2>(places[at]) == qsizetype(at);
        if (!inOrder && previous)
            child->stackAfter(previous);
        else if (!inOrder)
            child->stackBefore(children.first());
        previous = child;
    }
}

} // namespace jorvex
