/*
 * Lays out a message as a row of QTextLayout blocks and tells where its characters, links and
 * emoji lie. The constructor finds links, mentions and emoji in the source, swaps units one for
 * one and cuts the result into blocks; wrap then breaks the blocks into lines and sets the size.
 * It has to run before placeOf, positionAt, linkAt and paint, which read those lines. Lines are
 * numbered through all blocks, so a height divided by lineHeight_ gives a line, while positions
 * count from the start of the source.
 */
#include "features/chat/bubbles/frame/TextFlow.h"

#include "core/utils/Links.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace jorvex {
namespace {

constexpr qreal lineHeightFactor = 1.4;
constexpr int maxBlockLength = 4096;
constexpr int maxAnimatedEmoji = 100;
constexpr int maxStackedMarks = 6;
constexpr QChar nothing{0x200B};
/// Drawn without ink. Unlike a space it counts at the end of a line.
constexpr QChar gapHolder{0x2014};

/// The source with line separators for its line breaks, and without the marks that would pile up.
QString tamed(QString text)
{
    // Units are replaced and never removed, which keeps the positions of the source. A carriage
    // return with a line feed stays two units: `nothing` and a line separator. The seventh mark in
    // a row and those that follow it become `nothing` too.
    for (int position = 0, marks = 0; position < text.size(); ++position) {
        auto& unit = text[position];
        marks = unit.isMark() ? marks + 1 : 0;
        if (unit == '\n' || unit == QChar::ParagraphSeparator)
            unit = QChar::LineSeparator;
        else if (marks > maxStackedMarks || (unit.category() == QChar::Other_Control && unit != '\t'))
            unit = nothing;
    }
    return text;
}

/// The block that starts here. It ends at a line break where there is one, else after a space.
TextSpan blockFrom(const QString& text, int start)
{
    const auto rest = QStringView(text).mid(start);
    // A rest that fits is one block, whatever line separators it holds; the layout breaks the
    // lines at those itself.
    if (rest.size() <= maxBlockLength)
        return {start, int(rest.size())};
    const auto head = rest.first(maxBlockLength);
    // The separator is left out of the block and the constructor steps over it. From start 0 with
    // the last separator at 3000, the block has 3000 units and the next one starts at 3001.
    if (const auto lineBreak = head.lastIndexOf(QChar::LineSeparator); lineBreak >= 0)
        return {start, int(lineBreak)};
    // A space in the first half is passed over to keep blocks from getting short. One at 4000
    // gives a block of 4001 units, the space included.
    if (const auto space = head.lastIndexOf(' '); space > maxBlockLength / 2)
        return {start, int(space) + 1};
    // A cut inside a surrogate pair would split a character, so the block then ends one unit
    // earlier.
    return {start, maxBlockLength - (head.back().isHighSurrogate() ? 1 : 0)};
}

// Needs spans in ascending order that do not overlap. With spans 0 to 5 and 10 to 15, position 12
// finds the second; position 7 finds it as well, but it does not contain 7, so there is no result.
std::optional<TextSpan> spanAt(const QList<TextSpan>& spans, int position)
{
    const auto found = std::ranges::upper_bound(spans, position, {}, &TextSpan::end);
    return found != spans.end() && found->contains(position) ? std::optional(*found) : std::nullopt;
}

/// The part of a range that lies in a block, counted from the block's start.
std::optional<QTextLayout::FormatRange> within(TextSpan block, const QTextLayout::FormatRange& range)
{
    // A range from 4090 to 4100 over blocks that meet at 4096 gives 6 units at 4090 in the first
    // block and 4 units at 0 in the second. An empty range gives nothing.
    const int start = std::max(range.start, block.start);
    const int end = std::min(range.start + range.length, block.end());
    if (end <= start)
        return std::nullopt;
    return QTextLayout::FormatRange{start - block.start, end - start, range.format};
}

} // namespace

QList<TextSpan> mentionsIn(const QString& text)
{
    constexpr int longestName = 30;
    static const QString stops = QStringLiteral(",;:!?，。！？：；、");
    QList<TextSpan> mentions;
    for (int at = text.indexOf(u'@'); at >= 0; at = text.indexOf(u'@', at + 1)) {
        // Keeps the at sign inside a mail address from starting a mention. In "@ann@bob" only
        // "@ann" counts, as the second sign follows a letter.
        if (at > 0 && !text.at(at - 1).isSpace())
            continue;
        int end = at + 1;
        while (end < text.size() && !text.at(end).isSpace() && !stops.contains(text.at(end)) &&
               text.at(end) != u'@')
            ++end;
        // A lone at sign is no mention, and a name that is too long is dropped as a whole, not
        // cut.
        if (end > at + 1 && end - at - 1 <= longestName)
            mentions.append({at, end - at});
    }
    return mentions;
}

TextFlow::TextFlow(const QString& source, const QFont& font, const QColor& linkColor)
{
    const QFontMetricsF metrics(font);
    QTextCharFormat linkFormat;
    linkFormat.setForeground(linkColor);
    linkFormat.setFontUnderline(true);
    QTextCharFormat gapFormat;
    gapFormat.setForeground(Qt::transparent);
    gapFormat.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    // Letter spacing is added to the glyph's advance, so a dash 15 wide gets 9 more and fills the
    // 24 of an emoji.
    gapFormat.setFontLetterSpacing(emojiSize - metrics.horizontalAdvance(gapHolder));

    auto shown = tamed(source);
    QList<QTextLayout::FormatRange> formats;
    for (const auto& link : LinkUtils::matches(source)) {
        links_.append({int(link.start), int(link.text.size())});
        formats.append({links_.last().start, links_.last().length, linkFormat});
    }
    QTextCharFormat mentionFormat;
    mentionFormat.setForeground(linkColor);
    for (const auto mention : mentionsIn(source)) {
        if (!spanAt(links_, mention.start))
            formats.append({mention.start, mention.length, mentionFormat});
    }
    for (const auto span : animatedEmojiIn(source, maxAnimatedEmoji)) {
        // An emoji inside a link stays ordinary text, so the link is shown as it was written.
        if (spanAt(links_, span.start))
            continue;
        emoji_.append(span);
        // One dash and as many `nothing` units as are needed to keep the emoji's length, so the
        // spans after it still fit. Only the dash takes the gap format.
        shown.replace(span.start, span.length, gapHolder + QString(span.length - 1, nothing));
        formats.append({span.start, 1, gapFormat});
    }

    // At 15 pixels a line is 21 high, or 24 as soon as the text has an animated emoji.
    lineHeight_ = std::max(std::round(lineHeightFactor * font.pixelSize()), emoji_.isEmpty() ? 0 : emojiSize);
    baseline_ = std::round((lineHeight_ - metrics.height()) / 2 + metrics.ascent());
    int start = 0;
    // Runs once even for an empty text, so there is a block for lineAt and positionAt to find.
    do {
        const auto span = blockFrom(shown, start);
        addBlock(shown, span, font, formats);
        start = span.end() + (span.end() < shown.size() && shown.at(span.end()) == QChar::LineSeparator);
    } while (start < shown.size());
}

void TextFlow::addBlock(const QString& shown, TextSpan span, const QFont& font,
                        const QList<QTextLayout::FormatRange>& formats)
{
    QList<QTextLayout::FormatRange> own;
    for (const auto& range : formats) {
        if (const auto part = within(span, range))
            own.append(*part);
    }
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(2 * font.pixelSize());

    auto layout = std::make_unique<QTextLayout>(shown.mid(span.start, span.length), font);
    // Keeps the shaped glyphs after endLayout, as the same layout is drawn and asked for positions
    // many times.
    layout->setCacheEnabled(true);
    layout->setTextOption(option);
    layout->setFormats(own);
    blocks_.push_back({span, 0, std::move(layout)});
}

void TextFlow::wrap(qreal maxWidth)
{
    int lines = 0;
    qreal widest = 0;
    for (auto& block : blocks_) {
        block.firstLine = lines;
        block.layout->beginLayout();
        for (auto line = block.layout->createLine(); line.isValid(); line = block.layout->createLine()) {
            // At least as wide as an emoji, which also covers a maxWidth of 0.
            line.setLineWidth(std::max(maxWidth, emojiSize));
            // Subtracting the line's own ascent puts all lines on an even grid of baselines, even
            // where a fallback font is taller. The y counts from the top of the whole text, which
            // is why paint draws each block at the origin.
            line.setPosition({0, lines++ * lineHeight_ + baseline_ - line.ascent()});
            widest = std::max(widest, line.naturalTextWidth());
        }
        block.layout->endLayout();
    }
    size_ = {std::ceil(widest), lines * lineHeight_};
}

QPointF TextFlow::placeOf(TextSpan emoji) const
{
    // The last block that starts at or before the emoji. The first block starts at 0, so there is
    // one to step back to.
    const auto& block = *std::prev(std::ranges::upper_bound(
        blocks_, emoji.start, {}, [](const Block& each) { return each.span.start; }));
    const int position = emoji.start - block.span.start;
    const auto line = block.layout->lineForTextPosition(position);
    // In right-to-left text the leading edge lies on the right, so the smaller of both edges is
    // the left one.
    return {std::round(std::min(line.cursorToX(position), line.cursorToX(position, QTextLine::Trailing))),
            (block.firstLine + line.lineNumber()) * lineHeight_ + std::round((lineHeight_ - emojiSize) / 2)};
}

std::pair<const TextFlow::Block*, QTextLine> TextFlow::lineAt(qreal y) const
{
    const int number = int(std::clamp(y, 0.0, size_.height() - 1) / lineHeight_);
    const auto& block = *std::prev(std::ranges::upper_bound(blocks_, number, {}, &Block::firstLine));
    return {&block, block.layout->lineAt(number - block.firstLine)};
}

int TextFlow::positionAt(QPointF point) const
{
    if (point.y() < 0)
        return 0;
    if (point.y() >= size_.height())
        return blocks_.back().span.end();
    const auto [block, line] = lineAt(point.y());
    const int position = block->span.start + line.xToCursor(point.x());
    const auto emoji = spanAt(emoji_, position);
    // A position inside an emoji moves to its end, so a selection cannot split it: for an emoji at
    // 4 with 2 units, 5 becomes 6 and 4 stays.
    return emoji && position > emoji->start ? emoji->end() : position;
}

std::optional<TextSpan> TextFlow::linkAt(QPointF point) const
{
    if (links_.isEmpty() || !QRectF({}, size_).contains(point))
        return std::nullopt;
    const auto [block, line] = lineAt(point.y());
    // Beyond the end of a line the layout would still answer with its last character, and a link
    // there would react to the blank space beside it.
    if (point.x() > line.naturalTextWidth())
        return std::nullopt;
    // Asks for the character under the point, not the nearest gap, which in the right half of a
    // link's last character would already lie behind the link.
    return spanAt(links_, block->span.start + line.xToCursor(point.x(), QTextLine::CursorOnCharacter));
}

void TextFlow::paint(QPainter& painter, const QRectF& area, TextSpan selection,
                     const QColor& selectionColor) const
{
    QTextLayout::FormatRange selected{selection.start, selection.length, {}};
    selected.format.setBackground(selectionColor);
    // Blocks lie next to each other in the vector, so the pointer walks from the block at the
    // area's top to the one at its bottom, both included.
    for (const auto* block = lineAt(area.top()).first; block <= lineAt(area.bottom()).first; ++block) {
        QList<QTextLayout::FormatRange> selections;
        if (const auto part = within(block->span, selected))
            selections.append(*part);
        block->layout->draw(&painter, {}, selections, area);
    }
}

} // namespace jorvex
