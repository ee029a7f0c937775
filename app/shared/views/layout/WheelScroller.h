#pragma once

#include <QAbstractAnimation>
#include <QPointer>
#include <QQuickItem>

namespace jorvex {

/// Scrolls a Flickable by the mouse wheel, smoothly and by a fixed distance per notch. It moves by steps
/// from wherever the content is, so rows that arrive or change height meanwhile cause no jump.
class WheelScroller : public QAbstractAnimation {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget)
    Q_PROPERTY(Qt::Orientation orientation MEMBER orientation_)

public:
    using QAbstractAnimation::QAbstractAnimation;

    QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* target);
    /// Glides by a distance; positive is down or right.
    Q_INVOKABLE void scrollBy(qreal distance);

    int duration() const override { return -1; }

signals:
    /// The user moved the content by one step.
    void scrolled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void updateCurrentTime(int time) override;

private:
    /// How much of the distance the content can move.
    qreal room(qreal distance) const;
    bool move(qreal distance);
    qreal read(const char* vertical, const char* horizontal) const;

    QPointer<QQuickItem> target_;
    Qt::Orientation orientation_ = Qt::Vertical;
    qreal remaining_ = 0;
    int lastTime_ = 0;
};

} // namespace jorvex
