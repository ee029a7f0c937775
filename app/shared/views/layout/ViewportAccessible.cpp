#include "shared/views/layout/ViewportAccessible.h"

#include "shared/views/layout/PlaceOrder.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QScopedValueRollback>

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

/// The objects that show in the view, from the top down.
QList<QObject*> shownIn(QQuickItem& view)
{
    QList<QObject*> found;
    collectTold(view, found);
    // Of a row that only partly shows, what the view clips away whole. What takes no room is left to show
    // where it is, as the toolkit's own items are.
    const auto seen = sight(view);
    found.removeIf([&](QObject* object) {
        const auto place = sceneRect(*static_cast<QQuickItem*>(object));
        return !place.isEmpty() && !place.intersects(seen);
    });
    // In the order of their places, as the eye reads them, whatever order the view made or took up its rows
    // in; of two at one place, the one before stays before.
    QList<QPointF> places;
    places.reserve(found.size());
    for (auto* object : std::as_const(found))
        places.append(sceneRect(*static_cast<QQuickItem*>(object)).topLeft());
    QList<QObject*> ordered;
    ordered.reserve(found.size());
    for (const auto index : readingOrderOf(places))
        ordered.append(found[index]);
    return ordered;
}

/// The children of a view as readers were told of them, kept by the view itself: the toolkit may make more
/// than one interface for a view in its life, and each answers alike.
class ToldChildren : public QObject {
public:
    static ToldChildren& of(QQuickItem& view)
    {
        for (auto* child : view.children()) {
            if (auto* told = dynamic_cast<ToldChildren*>(child))
                return *told;
        }
        return *new ToldChildren(view);
    }

    QList<QObject*> current()
    {
        tell();
        QList<QObject*> children;
        for (const auto& object : std::as_const(told_)) {
            if (object)
                children.append(object.get());
        }
        return children;
    }

    void tell()
    {
        if (telling_)
            return;
        const QScopedValueRollback telling(telling_, true);
        const auto now = shownIn(view_);
        if (!QAccessible::isActive()) {
            told_ = {now.begin(), now.end()};
            return;
        }
        // Readers keep the children as they are told: a child removed goes wherever it is kept, and one added
        // goes in at the index that it is given. What left goes first, then what came, from the top down; a
        // child that moved among the others goes and comes. Readers that ask meanwhile are answered as told.
        told_.removeIf([](const QPointer<QObject>& object) { return !object; });
        for (const auto& object : QList(told_)) {
            if (!now.contains(object.get())) {
                told_.removeOne(object);
                announceGone(*object);
            }
        }
        for (qsizetype index = 0; index < now.size(); ++index) {
            auto* object = now[index];
            if (told_.value(index) == object)
                continue;
            if (told_.removeOne(object))
                announceGone(*object);
            told_.insert(index, object);
            // By its place among the children, so that the toolkit's own word on a new item is told apart.
            if (auto* face = QAccessible::queryAccessibleInterface(&view_)) {
                QAccessibleEvent came(face, QAccessible::ObjectCreated);
                came.setChild(int(index));
                QAccessible::updateAccessibility(&came);
            }
        }
    }

private:
    explicit ToldChildren(QQuickItem& view) : QObject(&view), view_(view)
    {
        // Nobody has been told of the children before the view's interface is asked for.
        for (auto* object : shownIn(view))
            told_.append(object);
        // The toolkit tells of each item as it is made, wherever it lies: of this view's, only those that
        // come into view are told, and by the view.
        view.setProperty(ViewportAccessible::childrenFollowViewProperty, true);
        // Rows scroll in and out, and a row taken up again holds another message: what shows can change in
        // any frame, and only then.
        connect(&view, &QQuickItem::windowChanged, this, &ToldChildren::followFrames);
        followFrames(view.window());
    }

    void followFrames(QQuickWindow* window)
    {
        disconnect(frames_);
        if (window)
            frames_ = connect(window, &QQuickWindow::afterAnimating, this, [this] {
                if (QAccessible::isActive())
                    tell();
            });
    }

    static void announceGone(QObject& object)
    {
        QAccessibleEvent gone(&object, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&gone);
    }

    QQuickItem& view_;
    QList<QPointer<QObject>> told_;
    bool telling_ = false;
    QMetaObject::Connection frames_;
};

QAccessibleInterface* scrollingViews(const QString&, QObject* object)
{
    auto* view = object && object->inherits("QQuickFlickable") ? static_cast<QQuickItem*>(object) : nullptr;
    return view && isTold(*view) ? new ViewportAccessible(*view) : nullptr;
}

} // namespace

ViewportAccessible::ViewportAccessible(QQuickItem& view) : QAccessibleObject(&view), view_(&view)
{
    ToldChildren::of(view);
}

void ViewportAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(scrollingViews);
        return true;
    }();
    Q_UNUSED(installed);
}

void ViewportAccessible::tellChildren() const
{
    // Nobody to tell: a reader that comes is told what changed since, as it first asks.
    if (view_ && QAccessible::isActive())
        ToldChildren::of(*view_).tell();
}

QList<QObject*> ViewportAccessible::children() const
{
    return view_ ? ToldChildren::of(*view_).current() : QList<QObject*>();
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
    const auto shown = children();
    return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index]) : nullptr;
}

int ViewportAccessible::childCount() const
{
    return int(children().size());
}

int ViewportAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return child ? int(children().indexOf(child->object())) : -1;
}

QAccessibleInterface* ViewportAccessible::childAt(int x, int y) const
{
    for (auto* object : children()) {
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
    // A view that takes the keys itself, as a page that types into no field does, holds the focus as any
    // item does, and a reader announces the focus it is told of only when the object says it is focused.
    state.focused = view_ && view_->hasActiveFocus();
    state.focusable = view_ && (view_->activeFocusOnTab() || view_->hasActiveFocus());
    return state;
}

} // namespace jorvex
