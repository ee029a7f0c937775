#pragma once

#include "shared/emoji/EmojiText.h"

#include <QQuickPaintedItem>
#include <QTextLayout>

#include <cmath>

namespace jorvex {

/// Lays out and draws the text of AnimatedEmojiText, leaving a gap for every animated emoji. Qt's own text
/// items can either elide or tell where a character lies, but not both.
class EmojiTextItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text MEMBER text_ NOTIFY contentChanged)
    Q_PROPERTY(QFont font MEMBER font_ NOTIFY contentChanged)
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY colorChanged)
    Q_PROPERTY(QColor linkColor MEMBER linkColor_ NOTIFY contentChanged)
    Q_PROPERTY(qreal emojiSize MEMBER emojiSize_ NOTIFY contentChanged)
    /// A multiple of the font's size; 0 for the font's own line height.
    Q_PROPERTY(qreal lineHeight MEMBER lineHeight_ NOTIFY contentChanged)
    /// Further lines give way to an ellipsis; 0 for no limit.
    Q_PROPERTY(int maximumLineCount MEMBER maximumLineCount_ NOTIFY contentChanged)
    /// The gaps, each a map of `emoji`, `x` and `y`.
    Q_PROPERTY(QVariantList gaps READ gaps NOTIFY gapsChanged)

public:
    explicit EmojiTextItem(QQuickItem* parent = nullptr);

    const QVariantList& gaps() const { return gaps_; }
    /// The link under a point; empty when there is none.
    Q_INVOKABLE QString linkAt(QPointF point) const;

    void paint(QPainter* painter) override;

    /// The lines, up to `most`, that an item lays the text out in, and the width of the widest.
    struct Extent {
        int lines = 0;
        qreal widest = 0;
    };

    /// How an item of this width, 0 for none, lays the text out, for a view that must know its height before
    /// it makes the item.
    static Extent measure(const QString& text, const QFont& font, qreal emojiSize, qreal width, int most);
    /// The height of a line of text at a chosen line height: a whole number of pixels, so that texts laid out
    /// one under another keep the spacing of the lines within one.
    static qreal lineSpacing(int pixelSize, qreal lineHeight) { return std::round(lineHeight * pixelSize); }

signals:
    void contentChanged();
    void colorChanged();
    void gapsChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;

private:
    /// A piece and where it starts in the laid-out text.
    struct Span {
        int start;
        EmojiTextPiece piece;
    };

    void compose();
    /// Splits the text into what is drawn and how, for laying out.
    void parse();
    QTextCharFormat formatOf(EmojiTextPiece::Kind kind) const;
    void arrange();
    /// Lays the text out, and returns the height that it takes.
    qreal breakLines(const QString& text, qreal width);
    /// Where to cut the text for an ellipsis, if it has more lines than were laid out.
    std::optional<int> elisionPoint() const;
    void publishGaps();

    QString text_;
    QFont font_;
    QColor color_;
    QColor linkColor_;
    qreal emojiSize_ = 20;
    qreal lineHeight_ = 0;
    int maximumLineCount_ = 0;

    QString composed_;
    QList<Span> spans_;
    QList<QTextLayout::FormatRange> formats_;
    /// How much of the composed text shows.
    int shownLength_ = 0;
    QTextLayout layout_;
    QVariantList gaps_;
};

} // namespace jorvex
