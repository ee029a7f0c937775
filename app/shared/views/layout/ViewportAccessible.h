#pragma once

#include <QAccessibleObject>
#include <QPointer>

class QQuickItem;

namespace jorvex {

/// What accessibility clients are told of a view that scrolls: the toolkit's own interface serves every
/// object that the view holds, also those that lie beyond its edges, clipped away, and those that wait there
/// unseen. This one serves the objects that show, wholly or in part, in the view and in whatever clips it
/// above, and so serves each again as it scrolls back in. Readers keep the children that they were told of:
/// each object that comes into view or leaves it is told as a child added or removed, in the frame in which
/// it does, and a reader that asks meanwhile is answered as it was told.
class ViewportAccessible : public QAccessibleObject {
public:
    explicit ViewportAccessible(QQuickItem& view);

    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    /// The property that marks a view whose children are told as they come into view and leave it.
    static constexpr auto childrenFollowViewProperty = "accessibleChildrenFollowView";

    /// Stands before the toolkit's interface for every Flickable that gives itself a role, as the kit's
    /// scrolling views do.
    static void install();

protected:
    /// Tells readers of the objects that came into view and of those that left it since they were last told.
    void tellChildren() const;

private:
    /// The objects that show, as readers were told of them.
    QList<QObject*> children() const;

    QPointer<QQuickItem> view_;
};

} // namespace jorvex
