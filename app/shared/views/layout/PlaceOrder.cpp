#include "shared/views/layout/PlaceOrder.h"

#include <algorithm>
#include <tuple>

namespace jorvex {

void PlaceOrder::setTarget(QQuickItem* target)
{
    for (const auto& watch : std::exchange(watches_, {}))
        disconnect(watch);
    target_ = target;
    watch();
}

void PlaceOrder::watch()
{
    for (const auto& watch : std::exchange(watches_, {}))
        disconnect(watch);
    if (!target_)
        return;
    watches_.append(connect(target_, &QQuickItem::childrenChanged, this, [this] {
        watch();
        schedule();
    }));
    for (auto* child : target_->childItems()) {
        watches_.append(connect(child, &QQuickItem::xChanged, this, &PlaceOrder::schedule));
        watches_.append(connect(child, &QQuickItem::yChanged, this, &PlaceOrder::schedule));
    }
    schedule();
}

void PlaceOrder::schedule()
{
    if (std::exchange(scheduled_, true))
        return;
    QMetaObject::invokeMethod(this, &PlaceOrder::sort, Qt::QueuedConnection);
}

void PlaceOrder::sort()
{
    scheduled_ = false;
    if (!target_)
        return;
    auto children = target_->childItems();
    // Nothing to order; and the toolkit's list compares empty lists by a null pointer.
    if (children.size() < 2)
        return;
    const auto before = children;
    // Of two at one place, the one before stays before.
    std::ranges::sort(children, [&](const QQuickItem* one, const QQuickItem* other) {
        return std::tuple(one->y(), one->x(), before.indexOf(one)) <
               std::tuple(other->y(), other->x(), before.indexOf(other));
    });
    if (children == before)
        return;
    for (qsizetype index = 1; index < children.size(); ++index)
        children.at(index)->stackAfter(children.at(index - 1));
}

} // namespace jorvex
