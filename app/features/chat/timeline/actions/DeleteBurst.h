#pragma once

#include <QQuickPaintedItem>
#include <QVariantAnimation>

namespace jorvex {

/// Grey shards that fly from the item's centre, fall and fade. It plays once and then destroys itself.
class DeleteBurst : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DeleteBurst(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

private:
    struct Particle {
        QPointF start;
        /// In pixels per second.
        QPointF velocity;
        qreal size;
        QColor color;
        qreal rotation;
        qreal spin;
    };

    QList<Particle> particles_;
    /// A child, so that it shows among the item's animations.
    QVariantAnimation progress_{this};
};

} // namespace jorvex
