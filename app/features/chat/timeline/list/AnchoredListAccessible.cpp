#include "features/chat/timeline/list/AnchoredListAccessible.h"

#include "features/chat/timeline/list/AnchoredList.h"

#include <QQuickWindow>

namespace jorvex {
namespace {

QAccessibleInterface* anchoredLists(const QString&, QObject* object)
{
    auto* list = qobject_cast<AnchoredList*>(object);
    return list ? new AnchoredListAccessible(*list) : nullptr;
}

/// The attached `Accessible` properties that the view gave the item, if any.
const QObject* accessibleOf(const QQuickItem& item)
{
    for (const auto* child : item.children()) {
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    }
    return nullptr;
}

/// Whether clients are told of the item itself, as the toolkit tells them: it has accessible properties and
/// is not left out. Otherwise they are told of what it holds.
bool isTold(const QQuickItem& item)
{
    const auto* properties = accessibleOf(item);
    return properties && !properties->property("ignored").toBool();
}

void collectTold(QQuickItem& item, QList<QObject*>& found)
{
    if (isTold(item)) {
        found.append(&item);
        return;
    }
    for (auto* child : item.childItems())
        collectTold(*child, found);
}

} // namespace

AnchoredListAccessible::AnchoredListAccessible(AnchoredList& list) : QAccessibleObject(&list), list_(&list) {}

void AnchoredListAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(anchoredLists);
        return true;
    }();
    Q_UNUSED(installed);
}

QList<QObject*> AnchoredListAccessible::shown() const
{
    QList<QObject*> found;
    if (!list_)
        return found;
    // The rows that wait out of the way are transparent; the list keeps the others in their order on screen.
    for (auto* child : list_->childItems()) {
        if (child->isVisible() && child->opacity() > 0)
            collectTold(*child, found);
    }
    // Of a row that only partly shows, what the list clips away whole.
    const auto bounds = list_->boundingRect();
    found.removeIf([&](QObject* object) {
        const auto* item = static_cast<QQuickItem*>(object);
        const auto place = item->mapRectToItem(list_, QRectF(0, 0, item->width(), item->height()));
        return !place.isEmpty() && !place.intersects(bounds);
    });
    return found;
}

QWindow* AnchoredListAccessible::window() const
{
    return list_ ? list_->window() : nullptr;
}

QAccessibleInterface* AnchoredListAccessible::parent() const
{
    // The nearest item above that clients are told of, as the toolkit's own items find theirs.
    auto* window = list_ ? list_->window() : nullptr;
    for (auto* above = list_ ? list_->parentItem() : nullptr; above; above = above->parentItem()) {
        if (window && above == window->contentItem())
            break;
        if (isTold(*above))
            return QAccessible::queryAccessibleInterface(above);
    }
    return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
}

QAccessibleInterface* AnchoredListAccessible::child(int index) const
{
    const auto children = shown();
    return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index])
                                                 : nullptr;
}

int AnchoredListAccessible::childCount() const
{
    return int(shown().size());
}

int AnchoredListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return child ? int(shown().indexOf(child->object())) : -1;
}

QAccessibleInterface* AnchoredListAccessible::childAt(int x, int y) const
{
    for (auto* object : shown()) {
        auto* face = QAccessible::queryAccessibleInterface(object);
        if (face && face->rect().contains(x, y))
            return face;
    }
    return nullptr;
}

QString AnchoredListAccessible::text(QAccessible::Text kind) const
{
    const auto* properties = list_ ? accessibleOf(*list_) : nullptr;
    if (!properties)
        return {};
    switch (kind) {
    case QAccessible::Name:
        return properties->property("name").toString();
    case QAccessible::Description:
        return properties->property("description").toString();
    default:
        return {};
    }
}

QRect AnchoredListAccessible::rect() const
{
    if (!list_ || !list_->window())
        return {};
    const auto scene = list_->mapRectToScene(list_->boundingRect()).toAlignedRect();
    return QRect(list_->window()->mapToGlobal(scene.topLeft()), scene.size());
}

QAccessible::State AnchoredListAccessible::state() const
{
    QAccessible::State state;
    state.invisible = !list_ || !list_->isVisible() || !list_->window() || !list_->window()->isVisible();
    state.disabled = list_ && !list_->isEnabled();
    return state;
}

} // namespace jorvex
