#pragma once

#include "features/chat/screenshot/MarkupSheet.h"

#include <QPointer>
#include <QQuickPaintedItem>

namespace jorvex {

/// Shows a sheet, centred and as large as it fits, and turns the pointer into its clicks and drags.
class MarkupCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(jorvex::MarkupSheet* sheet READ sheet WRITE setSheet REQUIRED)

public:
    explicit MarkupCanvas(QQuickItem* parent = nullptr);

    MarkupSheet* sheet() const { return sheet_; }
    void setSheet(MarkupSheet* sheet);
    /// Where the screenshot lies in this item, which keeps room for its shadow.
    QRectF pictureRect() const;

    void paint(QPainter* painter) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    QPointF fractionAt(QPointF position) const;

    QPointer<MarkupSheet> sheet_;
    /// The screenshot at the size shown, so that a stroke does not scale it again.
    QImage backdrop_;
    /// Where the button went down, until the pointer has moved far enough for a drag.
    std::optional<QPointF> pressedAt_;
};

} // namespace jorvex
