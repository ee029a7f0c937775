#pragma once

#include "features/chat/bubbles/frame/MessageEmojiRules.h"

#include <QTextLayout>

namespace jorvex {

/// The "@name" tags of a text, as the composer writes them: an at sign at the start or after a blank, and a
/// name of at most 30 characters that ends at a blank, at punctuation or at the end.
QList<TextSpan> mentionsIn(const QString& text);

/// A message's text broken into lines of one height, with gaps for its animated emoji. What is laid out has
/// as many units as the source, so a position means the same in both.
class TextFlow {
public:
    static constexpr qreal emojiSize = 24;

    TextFlow() = default;
    /// Links and mentions take the link colour; only links are underlined.
    TextFlow(const QString& source, const QFont& font, const QColor& linkColor);

    void wrap(qreal maxWidth);
    QSizeF size() const { return size_; }
    const QList<TextSpan>& emoji() const { return emoji_; }
    /// The top left corner of the gap of an emoji.
    QPointF placeOf(TextSpan emoji) const;

    /// The position between two characters that is nearest to the point.
    int positionAt(QPointF point) const;
    std::optional<TextSpan> linkAt(QPointF point) const;

    /// Draws the lines that touch the area, in the painter's pen.
    void paint(QPainter& painter, const QRectF& area, TextSpan selection, const QColor& selectionColor) const;

private:
    /// Qt breaks a long word in quadratic time, so a long text is laid out in blocks.
    struct Block {
        TextSpan span;
        int firstLine = 0;
        std::unique_ptr<QTextLayout> layout;
    };

    void addBlock(const QString& shown, TextSpan span, const QFont& font,
                  const QList<QTextLayout::FormatRange>& formats);
    std::pair<const Block*, QTextLine> lineAt(qreal y) const;

    std::vector<Block> blocks_;
    QList<TextSpan> links_;
    QList<TextSpan> emoji_;
    qreal lineHeight_ = 0;
    qreal baseline_ = 0;
    QSizeF size_;
};

} // namespace jorvex
