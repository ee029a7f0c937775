#pragma once

#include <QQuickPaintedItem>

namespace jorvex {

/// An arc from the top, clockwise, over an optional full ring.
class ProgressRing : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    /// From 0 to 1.
    Q_PROPERTY(qreal value MEMBER value_ NOTIFY changed)
    Q_PROPERTY(qreal thickness MEMBER thickness_ NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY changed)
    Q_PROPERTY(QColor trackColor MEMBER trackColor_ NOTIFY changed)

public:
    explicit ProgressRing(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    qreal value_ = 0;
    qreal thickness_ = 2;
    QColor color_ = Qt::white;
    QColor trackColor_ = Qt::transparent;
};

} // namespace jorvex
