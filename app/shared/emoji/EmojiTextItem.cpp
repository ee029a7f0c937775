/*
 * Turns a text into one composed string with formats, breaks it into lines and reports where the
 * animated emoji belong. A change of content runs compose(), which parses, lays out without a
 * width limit to find the implicit width, and ends in arrange(). A change of width repeats just
 * arrange(), which lays out at the real width, cuts for the ellipsis and publishes the gaps.
 */
#include "shared/emoji/EmojiTextItem.h"

#include <QFontMetricsF>
#include <QPainter>

namespace jorvex {
namespace {

using Kind = EmojiTextPiece::Kind;

/// Stands in, unseen, for an animation: like an emoji, an ideograph lets a line break on either side.
constexpr QChar gapCharacter = u'口';
constexpr QChar ellipsis = u'…';
constexpr qreal stillEmojiShare = 0.8;
constexpr qreal unlimitedWidth = 1e6;

/// A joiner or a variation selector.
bool continuesEmoji(QChar character)
{
    return character == u'\u200D' || character == u'\uFE0F';
}

} // namespace

EmojiTextItem::EmojiTextItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);
    connect(this, &EmojiTextItem::contentChanged, this, &EmojiTextItem::compose);
    connect(this, &EmojiTextItem::colorChanged, this, [this] { update(); });
}

QString EmojiTextItem::linkAt(QPointF point) const
{
    for (int number = 0; number < layout_.lineCount(); ++number) {
        const auto line = layout_.lineAt(number);
        // Keeps a point to the right of a line's end from hitting its last character.
        if (!line.naturalTextRect().contains(point))
            continue;
        const int position = line.xToCursor(point.x(), QTextLine::CursorOnCharacter);
        for (const auto& [start, piece] : spans_) {
            if (piece.kind == Kind::link && position >= start && position < start + piece.text.size())
                return piece.text;
        }
    }
    return {};
}

void EmojiTextItem::paint(QPainter* painter)
{
    painter->setPen(color_);
    layout_.draw(painter, {});
}

void EmojiTextItem::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    compose();
}

void EmojiTextItem::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    QQuickPaintedItem::geometryChange(geometry, previous);
    if (geometry.width() != previous.width() && isComponentComplete())
        arrange();
}

EmojiTextItem::Extent EmojiTextItem::measure(const QString& text, const QFont& font, qreal emojiSize,
                                             qreal width, int most)
{
    // This item is never completed, so the layout steps are called directly, and without an
    // ellipsis. The line height can stay unset, since it changes neither the number of lines nor
    // their widths.
    EmojiTextItem item;
    item.text_ = text;
    item.font_ = font;
    item.emojiSize_ = emojiSize;
    item.maximumLineCount_ = most;
    item.parse();
    item.breakLines(item.composed_, width > 0 ? width : unlimitedWidth);
    Extent extent{.lines = item.layout_.lineCount()};
    for (int number = 0; number < extent.lines; ++number)
        extent.widest = std::max(extent.widest, item.layout_.lineAt(number).naturalTextWidth());
    return extent;
}

void EmojiTextItem::compose()
{
    // Properties may change one by one while the item is being built; componentComplete() composes
    // once they are set.
    if (!isComponentComplete())
        return;
    parse();
    breakLines(composed_, unlimitedWidth);
    qreal widest = 0;
    for (int number = 0; number < layout_.lineCount(); ++number)
        widest = std::max(widest, layout_.lineAt(number).naturalTextWidth());
    // Rounded up, since a width a fraction too small would wrap the widest line.
    setImplicitWidth(std::ceil(widest));
    arrange();
}

void EmojiTextItem::parse()
{
    composed_.clear();
    spans_.clear();
    formats_.clear();
    int stillEnd = -1;
    // QTextLayout breaks lines at the line separator, not at '\n'. Dropping '\r' first makes
    // "\r\n" a single break.
    for (const auto& piece :
         parseEmojiText(QString(text_).remove('\r').replace('\n', QChar::LineSeparator))) {
        const int start = int(composed_.size());
        // An animated emoji shrinks to one character here, so positions in spans_, formats_ and
        // shownLength_ count in composed_ and not in text_.
        composed_ += piece.kind == Kind::animated ? gapCharacter : piece.text;
        // Neighbouring still emoji share one range, so that a joined sequence is shaped as one picture.
        const bool followsStill = stillEnd == start;
        // With two still emoji around a joiner, the first makes a range of length 2, the joiner
        // extends it to 3 and moves stillEnd along, and the second then follows on and makes it 5.
        // Of a plain piece, only the first character is taken in.
        if (followsStill && piece.kind == Kind::still)
            formats_.last().length += int(piece.text.size());
        else if (followsStill && piece.kind == Kind::plain && continuesEmoji(piece.text.front()))
            stillEnd = formats_.last().start + ++formats_.last().length;
        else if (piece.kind != Kind::plain)
            formats_.append({start, int(composed_.size()) - start, formatOf(piece.kind)});
        if (piece.kind == Kind::still)
            stillEnd = int(composed_.size());
        spans_.append({start, piece});
    }

    layout_.setFont(font_);
    shownLength_ = int(composed_.size());
}

QTextCharFormat EmojiTextItem::formatOf(Kind kind) const
{
    QTextCharFormat format;
    if (kind == Kind::link) {
        format.setForeground(linkColor_);
        format.setFontUnderline(true);
    } else if (kind == Kind::still) {
        // Text fonts have black-and-white forms of some emoji, and would take those for themselves.
        format.setFontFamilies({"Segoe UI Emoji", "Noto Color Emoji"});
        format.setProperty(QTextFormat::FontPixelSize, qRound(emojiSize_ * stillEmojiShare));
    } else {
        format.setForeground(Qt::transparent);
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        // Spacing makes up the difference to the emoji's size: a character 14 wide gets 6 more for
        // a size of 20.
        format.setFontLetterSpacing(emojiSize_ - QFontMetricsF(font_).horizontalAdvance(gapCharacter));
    }
    return format;
}

void EmojiTextItem::arrange()
{
    const qreal room = width() > 0 ? width() : unlimitedWidth;
    // breakLines() clips the formats to shownLength_, so a cut from an earlier layout must be
    // undone first.
    shownLength_ = int(composed_.size());
    auto height = breakLines(composed_, room);
    if (const auto cut = elisionPoint()) {
        shownLength_ = *cut;
        height = breakLines(composed_.first(*cut) + ellipsis, room);
    }
    // Reads positions from the layout, so it has to follow the last breakLines().
    publishGaps();
    setImplicitHeight(std::ceil(height));
    update();
}

qreal EmojiTextItem::breakLines(const QString& text, qreal width)
{
    // A copy is clipped, so that formats_ stays whole for the next layout. The ranges are in order
    // and do not overlap, so only the last one left can reach past the cut.
    auto formats = formats_;
    formats.removeIf([this](const auto& range) { return range.start >= shownLength_; });
    if (!formats.isEmpty())
        formats.last().length = std::min(formats.last().length, shownLength_ - formats.last().start);
    layout_.setText(text);
    layout_.setFormats(formats);

    const QFontMetricsF metrics(font_);
    const qreal textHeight =
        lineHeight_ > 0 ? lineSpacing(QFontInfo(font_).pixelSize(), lineHeight_) : metrics.height();
    qreal top = 0;
    layout_.beginLayout();
    // Stopping at the limit leaves the rest of the text without a line, which is what
    // elisionPoint() looks for.
    while (maximumLineCount_ <= 0 || layout_.lineCount() < maximumLineCount_) {
        auto line = layout_.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const bool hasEmoji = std::ranges::any_of(spans_, [&](const Span& span) {
            return (span.piece.kind == Kind::animated || span.piece.kind == Kind::still) &&
                   span.start >= line.textStart() && span.start < line.textStart() + line.textLength();
        });
        // The baseline follows the text's own font, whatever fallback fonts the line draws on.
        const qreal height = std::max(textHeight, hasEmoji ? emojiSize_ : 0);
        // setPosition() takes the line's top, so its own ascent is subtracted from the wanted
        // baseline. With a height of 24, a font of height 16 and ascent 12, and a line ascent of
        // 15, the line goes 1 below top.
        line.setPosition({0, top + (height - metrics.height()) / 2 + metrics.ascent() - line.ascent()});
        top += height;
    }
    layout_.endLayout();
    return top;
}

std::optional<int> EmojiTextItem::elisionPoint() const
{
    const auto last = layout_.lineAt(layout_.lineCount() - 1);
    int cut = last.textStart() + last.textLength();
    if (cut >= composed_.size())
        return std::nullopt;
    const qreal room = last.width() - QFontMetricsF(font_).horizontalAdvance(ellipsis) - 1;
    // The position after a line's last character belongs to the next line, so it is measured as the line.
    const auto widthUpTo = [&](int end) {
        return end == last.textStart() + last.textLength() ? last.naturalTextWidth() : last.cursorToX(end);
    };
    // Steps back by cursor positions, so that no surrogate pair is split, and drops spaces before
    // the ellipsis. It stops at the line's start, so a very narrow line may hold the ellipsis
    // alone.
    while (cut > last.textStart() && (composed_.at(cut - 1).isSpace() || widthUpTo(cut) > room))
        cut = layout_.previousCursorPosition(cut);
    return cut;
}

void EmojiTextItem::publishGaps()
{
    const QFontMetricsF metrics(font_);
    QVariantList gaps;
    for (const auto& [start, piece] : std::as_const(spans_)) {
        if (piece.kind != Kind::animated || start >= shownLength_)
            continue;
        const auto line = layout_.lineForTextPosition(start);
        if (!line.isValid())
            break;
        // The line's ascent leads to the baseline and the font's own metrics from there to the
        // middle of the text, on which the emoji is centred.
        const qreal middle = line.y() + line.ascent() - metrics.ascent() + metrics.height() / 2;
        gaps.append(QVariantMap{{"emoji", piece.text},
                                {"x", std::round(std::min(line.cursorToX(start), line.cursorToX(start + 1)))},
                                {"y", std::round(middle - emojiSize_ / 2)}});
    }
    // A layout that moves no gap sends no signal.
    if (std::exchange(gaps_, gaps) != gaps)
        emit gapsChanged();
}

} // namespace jorvex
