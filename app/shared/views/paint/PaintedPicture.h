#pragma once

#include <QImage>
#include <QQuickItem>

namespace jorvex {

/// A small picture that is painted on the CPU, like QQuickPaintedItem, but kept in the window's shared
/// texture atlas: a column of avatars then draws as one piece instead of one piece each.
class PaintedPicture : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit PaintedPicture(QQuickItem* parent = nullptr);

    /// Paints the item at its size; the picture has the window's pixel ratio.
    virtual void paint(QPainter* painter) = 0;
    /// Paints anew before the next frame.
    void repaint();

protected:
    void geometryChange(const QRectF& now, const QRectF& before) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    QImage picture_;
    bool painted_ = false;
};

} // namespace jorvex
