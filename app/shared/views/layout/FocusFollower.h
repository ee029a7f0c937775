#pragma once

#include <QPointer>
#include <QQuickItem>

namespace jorvex {

/// Scrolls a Flickable so that the control in it that takes the keyboard shows whole, from the edge it lies
/// beyond: Tab reaches every control that the view holds, also those in its margins or clipped away, and a
/// control out of view shows no ring and is told to no screen reader.
class FocusFollower : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget)

public:
    using QObject::QObject;

    QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* target);

private:
    /// How far the view moves along one axis to show the stretch from `start` to `end`, both measured from
    /// the view's near edge, in a view `length` long: none while it shows whole, or while one too long for
    /// the view meets it; else as much as brings it whole, or its start, in.
    static qreal distanceToShow(qreal start, qreal end, qreal length);
    void follow(QQuickWindow* window);
    void reveal();
    /// Moves the content along one axis by the distance, within its bounds.
    void scroll(qreal distance, bool vertical);

    QPointer<QQuickItem> target_;
    QMetaObject::Connection windowWatch_;
    QMetaObject::Connection focusWatch_;
};

} // namespace jorvex
