#include "shared/views/layout/ViewportAccessible.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace jorvex {
namespace {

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

QAccessibleInterface* scrollingViews(const QString&, QObject* object)
{
    auto* view = object && object->inherits("QQuickFlickable") ? static_cast<QQuickItem*>(object) : nullptr;
    return view && isTold(*view) ? new ViewportAccessible(*view) : nullptr;
}

/// What a hidden item holds does not show, nor what waits transparent, such as a row kept for reuse.
void collectTold(QQuickItem& item, QList<QObject*>& found)
{
    for (auto* child : item.childItems()) {
        if (!child->isVisible() || child->opacity() <= 0)
            continue;
        if (isTold(*child))
            found.append(child);
        else
            collectTold(*child, found);
    }
}

QRectF sceneRect(const QQuickItem& item)
{
    return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
}

/// The part of the window in which the item can show anything: its own bounds, cut by every item above
/// that clips and by the window.
QRectF sight(const QQuickItem& item)
{
    auto seen = sceneRect(item);
    for (const auto* above = item.parentItem(); above; above = above->parentItem()) {
        if (above->clip())
            seen &= sceneRect(*above);
    }
    if (const auto* window = item.window())
        seen &= QRectF(0, 0, window->width(), window->height());
    return seen;
}

} // namespace

ViewportAccessible::ViewportAccessible(QQuickItem& view) : QAccessibleObject(&view), view_(&view) {}

void ViewportAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(scrollingViews);
        return true;
    }();
    Q_UNUSED(installed);
}

QList<QObject*> ViewportAccessible::shown() const
{
    QList<QObject*> found;
    if (!view_)
        return found;
    collectTold(*view_, found);
    // Of a row that only partly shows, what the view clips away whole. What takes no room is left to show
    // where it is, as the toolkit's own items are.
    const auto seen = sight(*view_);
    found.removeIf([&](QObject* object) {
        const auto place = sceneRect(*static_cast<QQuickItem*>(object));
        return !place.isEmpty() && !place.intersects(seen);
    });
    return found;
}

QWindow* ViewportAccessible::window() const
{
    return view_ ? view_->window() : nullptr;
}

QAccessibleInterface* ViewportAccessible::parent() const
{
    // The nearest item above that clients are told of, as the toolkit's own items find theirs.
    auto* window = view_ ? view_->window() : nullptr;
    for (auto* above = view_ ? view_->parentItem() : nullptr; above; above = above->parentItem()) {
        if (window && above == window->contentItem())
            break;
        if (isTold(*above))
            return QAccessible::queryAccessibleInterface(above);
    }
    return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
}

QAccessibleInterface* ViewportAccessible::child(int index) const
{
    const auto children = shown();
    return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index])
                                                 : nullptr;
}

int ViewportAccessible::childCount() const
{
    return int(shown().size());
}

int ViewportAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return child ? int(shown().indexOf(child->object())) : -1;
}

QAccessibleInterface* ViewportAccessible::childAt(int x, int y) const
{
    for (auto* object : shown()) {
        auto* face = QAccessible::queryAccessibleInterface(object);
        if (face && face->rect().contains(x, y))
            return face;
    }
    return nullptr;
}

QString ViewportAccessible::text(QAccessible::Text kind) const
{
    const auto* properties = view_ ? accessibleOf(*view_) : nullptr;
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

QRect ViewportAccessible::rect() const
{
    if (!view_ || !view_->window())
        return {};
    const auto scene = sceneRect(*view_).toAlignedRect();
    return QRect(view_->window()->mapToGlobal(scene.topLeft()), scene.size());
}

QAccessible::Role ViewportAccessible::role() const
{
    const auto* properties = view_ ? accessibleOf(*view_) : nullptr;
    const auto role =
        properties ? QAccessible::Role(properties->property("role").toInt()) : QAccessible::NoRole;
    return role == QAccessible::NoRole ? QAccessible::List : role;
}

QAccessible::State ViewportAccessible::state() const
{
    QAccessible::State state;
    state.invisible = !view_ || !view_->isVisible() || !view_->window() || !view_->window()->isVisible();
    state.disabled = view_ && !view_->isEnabled();
    return state;
}

} // namespace jorvex
