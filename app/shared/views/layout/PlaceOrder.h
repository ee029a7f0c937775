#pragma once

#include <QPointer>
#include <QQuickItem>

namespace jorvex {

/// The indexes of the places in the order in which the eye reads them: from the top down and, at one height,
/// from the left; of two at one place, the one listed first stays first.
QList<qsizetype> readingOrderOf(const QList<QPointF>& places);

/// Keeps the children of an item in the order of their places, from the top down and, at one height, from
/// the left, so that Tab walks them as the eye reads them: a view that hands its items new places as it
/// scrolls would otherwise be walked in the order its items were made. The order matters only to Tab, so
/// they are put in it as Tab or Shift+Tab comes to the window, not as they move: a change of the order makes
/// the renderer take the item's drawing apart, which in every frame of a scroll would cost the frame.
class PlaceOrder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget)

public:
    using QObject::QObject;

    QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* target);

    /// Puts the target's children in the order of their places.
    static void sort(QQuickItem& target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QQuickWindow* window);

    QPointer<QQuickItem> target_;
    QPointer<QQuickWindow> window_;
    QMetaObject::Connection windowWatch_;
};

} // namespace jorvex
