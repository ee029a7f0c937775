#pragma once

#include <QPointer>
#include <QQuickItem>

namespace jorvex {

/// Keeps the children of an item in the order of their places, from the top down and, at one height, from
/// the left, so that Tab walks them as the eye reads them: a view that hands its items new places as it
/// scrolls would otherwise be walked in the order its items were made.
class PlaceOrder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget)

public:
    using QObject::QObject;

    QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* target);

private:
    void watch();
    /// Sorts once the changes of this turn are in, the item's own placing of its children among them.
    void schedule();
    void sort();

    QPointer<QQuickItem> target_;
    QList<QMetaObject::Connection> watches_;
    bool scheduled_ = false;
};

} // namespace jorvex
