#pragma once

#include "features/chat/bubbles/frame/TextFlow.h"

#include <QQuickItem>

namespace jorvex {

/// Plain text, as wide as its longest line, that can be selected and whose web links open. A selection leaves
/// the focus where it is and ends with the next click. Of a very long text only the part in view is drawn.
class MessageTextItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text MEMBER text_ NOTIFY contentChanged)
    Q_PROPERTY(int pixelSize MEMBER pixelSize_ NOTIFY contentChanged)
    Q_PROPERTY(QColor linkColor MEMBER linkColor_ NOTIFY contentChanged)
    Q_PROPERTY(qreal maxWidth MEMBER maxWidth_ NOTIFY maxWidthChanged)
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY colorsChanged)
    Q_PROPERTY(QColor selectionColor MEMBER selectionColor_ NOTIFY colorsChanged)
    Q_PROPERTY(bool selectable MEMBER selectable_ NOTIFY selectableChanged)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectedTextChanged)
    /// The gaps left for animated emoji, each a map of `emoji`, `x` and `y`.
    Q_PROPERTY(QVariantList emojiPlaces READ emojiPlaces NOTIFY emojiPlacesChanged)

public:
    explicit MessageTextItem(QQuickItem* parent = nullptr);

    QString selectedText() const { return text_.mid(selection_.start, selection_.length); }
    const QVariantList& emojiPlaces() const { return emojiPlaces_; }
    Q_INVOKABLE void deselect() { select(0, 0); }

signals:
    void contentChanged();
    void maxWidthChanged();
    void colorsChanged();
    void selectableChanged();
    void selectedTextChanged();
    void emojiPlacesChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData*) override;

    void hoverMoveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void compose();
    void wrap();
    void followView(QQuickWindow* window);
    QRect bandToDraw(int margin) const;
    void select(int from, int to);

    QString text_;
    int pixelSize_ = 15;
    QColor linkColor_;
    qreal maxWidth_ = 0;
    QColor color_;
    QColor selectionColor_;
    bool selectable_ = true;

    TextFlow flow_;
    QVariantList emojiPlaces_;
    TextSpan selection_;
    /// Where the drag that selects began.
    std::optional<int> dragStart_;
    QRect band_;
    QImage image_;
    QMetaObject::Connection frames_;
};

} // namespace jorvex
