#pragma once

#include "shared/views/paint/PaintedPicture.h"

#include <QColor>

namespace jorvex {

/// A soft shadow under the item that it is a child of: rings of fading colour around it, painted once into a
/// picture. Drawn as shapes, the rings of one round button cost every frame over a thousand triangles.
class Shadow : public PaintedPicture {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius MEMBER radius_ NOTIFY changed)
    Q_PROPERTY(int blur MEMBER blur_ NOTIFY changed)
    /// How far it falls below the item.
    Q_PROPERTY(qreal offset MEMBER offset_ NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY changed)

public:
    explicit Shadow(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

signals:
    void changed();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    int rings() const { return (std::max(blur_, 0) + 1) / 2; }
    /// How far the outermost ring reaches beyond the item.
    qreal spread() const { return 2.0 * rings(); }
    void followParent();

    qreal radius_ = 0;
    int blur_ = 12;
    qreal offset_ = 3;
    QColor color_{0, 0, 0, 0x30};
    QMetaObject::Connection widthFollower_;
    QMetaObject::Connection heightFollower_;
};

} // namespace jorvex
