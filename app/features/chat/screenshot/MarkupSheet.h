#pragma once

#include "features/chat/screenshot/Markup.h"

#include <QQmlEngine>

namespace jorvex {

/// A screenshot while it is being marked up: the chosen tool, the marks and their history. Points are
/// fractions of the screenshot's sides.
class MarkupSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screenshot editor makes it")
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    /// A Tool, by its position.
    Q_PROPERTY(int tool MEMBER tool_ NOTIFY styleChanged)
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY styleChanged)
    Q_PROPERTY(qreal strokeWidth MEMBER strokeWidth_ NOTIFY styleChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(bool shadow READ hasShadow WRITE setShadow NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY changed)
    Q_PROPERTY(bool dragging READ isDragging NOTIFY changed)

public:
    using QObject::QObject;

    void open(const Markup& markup);
    bool isLoaded() const { return !markup_.isNull(); }
    const Markup& markup() const { return markup_; }
    /// With the mark that is being drawn.
    Markup preview() const;

    qreal radius() const { return markup_.radius; }
    void setRadius(qreal radius);
    bool hasShadow() const { return markup_.shadow; }
    void setShadow(bool shadow);

    void click(QPointF point);
    void addText(QPointF point, const QString& text);
    void beginDrag(QPointF point);
    void dragTo(QPointF point);
    void endDrag();
    void cancelDrag();
    bool isDragging() const { return active_.has_value(); }

    bool canUndo() const { return !markup_.marks.isEmpty(); }
    bool canRedo() const { return !redo_.isEmpty(); }
    Q_INVOKABLE void undo() { moveLast(markup_.marks, redo_); }
    Q_INVOKABLE void redo() { moveLast(redo_, markup_.marks); }

signals:
    /// The preview looks different.
    void changed();
    void styleChanged();
    void recorded();
    /// The text tool was clicked; addText is the answer.
    void textWanted(QPointF point);

private:
    Mark mark(Tool tool, QPointF point, const QString& text = {}) const;
    void record(const Mark& mark);
    void moveLast(QList<Mark>& from, QList<Mark>& to);

    Markup markup_;
    QList<Mark> redo_;
    std::optional<Mark> active_;
    int tool_ = int(Tool::pen);
    QColor color_{0xFF, 0x34, 0x34};
    qreal strokeWidth_ = 3;
};

} // namespace jorvex
