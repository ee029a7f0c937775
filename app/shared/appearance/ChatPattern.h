#pragma once

#include <QPainterPath>
#include <QQuickPaintedItem>

namespace jorvex {

/// The line drawings that lie over a chat background, in one colour. They keep their size and their places
/// as the item grows.
class ChatPattern : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY colorChanged)
    /// The figures stop at corners rounded this much, as the backdrop beneath them does.
    Q_PROPERTY(qreal radius MEMBER radius_ NOTIFY radiusChanged)

public:
    explicit ChatPattern(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

signals:
    void colorChanged();
    void radiusChanged();

private:
    QColor color_ = Qt::white;
    qreal radius_ = 0;
    /// Made on the UI thread, since painting may happen on another.
    QList<QPainterPath> figures_;
};

} // namespace jorvex
