#include "features/moments/WaterfallLayout.h"

#include "shared/emoji/EmojiTextItem.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace jorvex {
namespace {

constexpr qreal textGap = 8;
constexpr qreal authorRow = 28;
/// Below the author's row, whose like button is taller than the icon that it draws.
constexpr qreal bottomMargin = waterfallTextMargin - (authorRow - 20) / 2;

qreal coverHeight(const Moment& moment, qreal width)
{
    if (moment.isVideo())
        return width * 9 / 16;
    if (moment.mediaUrls.isEmpty())
        return 0;
    return moment.mediaUrls.size() == 1 ? width : width / 0.85;
}

} // namespace

int waterfallColumnCount(qreal feedWidth)
{
    return feedWidth >= waterfallTwoColumnWidth ? 2 : 1;
}

qreal waterfallTextWidth(qreal tileWidth)
{
    return std::max<qreal>(1, tileWidth - 2 * waterfallTextMargin);
}

qreal waterfallTileWidth(qreal feedWidth)
{
    const int columns = waterfallColumnCount(feedWidth);
    return std::max<qreal>(0, (feedWidth - 2 * waterfallGap - (columns - 1) * waterfallGap) / columns);
}

WaterfallText measureWaterfallText(const QString& content)
{
    if (content.isEmpty())
        return {};
    QFont font = QGuiApplication::font();
    font.setPixelSize(int(waterfallTextPixelSize));
    font.setWeight(QFont::Medium);
    const auto [lines, widest] = EmojiTextItem::measure(content.left(waterfallTextShown), font,
                                                        waterfallTextEmojiSize, 0, waterfallTextMostLines);
    return {lines, widest};
}

int waterfallTextLines(const WaterfallText& text, qreal tileWidth)
{
    if (text.lines != 1)
        return text.lines;
    return text.widest <= waterfallTextWidth(tileWidth) ? 1 : waterfallTextMostLines;
}

qreal waterfallTileHeight(const Moment& moment, qreal width, int lines)
{
    // Each line is as tall as the text's line height, which is taller than an emoji in it.
    const qreal words =
        lines > 0
            ? lines * EmojiTextItem::lineSpacing(waterfallTextPixelSize, waterfallTextLineHeight) + textGap
            : 0;
    return coverHeight(moment, width) + waterfallTextMargin + words + authorRow + bottomMargin;
}

QList<WaterfallPlace> placeWaterfall(const QList<qreal>& heights, int columns, qreal tileWidth)
{
    columns = std::max(1, columns);
    QList<qreal> ends(columns, 0);
    QList<WaterfallPlace> places;
    places.reserve(heights.size());
    for (const auto height : heights) {
        // The leftmost of equally short columns, so that a row of equal tiles reads left to right.
        const auto shortest = int(std::min_element(ends.cbegin(), ends.cend()) - ends.cbegin());
        places.append(
            {shortest,
             {waterfallGap + shortest * (tileWidth + waterfallGap), ends.at(shortest), tileWidth, height}});
        ends[shortest] += height + waterfallGap;
    }
    return places;
}

} // namespace jorvex
