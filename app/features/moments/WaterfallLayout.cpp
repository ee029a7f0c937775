#include "features/moments/WaterfallLayout.h"

#include <algorithm>
#include <cmath>

namespace jorvex {
namespace {

constexpr qreal textMargin = 10;
constexpr qreal textGap = 8;
constexpr qreal authorRow = 28;
constexpr qreal textLineHeight = 1.3;

qreal coverHeight(const Moment& moment, qreal width)
{
    if (moment.isVideo())
        return width * 9 / 16;
    if (moment.mediaUrls.isEmpty())
        return 0;
    return moment.mediaUrls.size() == 1 ? width : width / 0.85;
}

int textLines(const QString& content, qreal width, const QFontMetricsF& text)
{
    if (content.isEmpty())
        return 0;
    if (content.contains('\n'))
        return 2;
    // Only the start can show; measuring a whole 100,000-character post would cost a frame for nothing.
    const auto advance = text.horizontalAdvance(content.left(200));
    return advance > std::max<qreal>(1, width - 2 * textMargin) ? 2 : 1;
}

} // namespace

int waterfallColumnCount(qreal feedWidth)
{
    return feedWidth >= waterfallTwoColumnWidth ? 2 : 1;
}

qreal waterfallTileWidth(qreal feedWidth)
{
    const int columns = waterfallColumnCount(feedWidth);
    return std::max<qreal>(0, (feedWidth - 2 * waterfallGap - (columns - 1) * waterfallGap) / columns);
}

qreal waterfallTileHeight(const Moment& moment, qreal width, const QFontMetricsF& text)
{
    const int lines = textLines(moment.content, width, text);
    const qreal words = lines ? std::ceil(lines * text.height() * textLineHeight) + textGap : 0;
    return coverHeight(moment, width) + 2 * textMargin + words + authorRow;
}

QList<int> arrangeWaterfall(const QList<qreal>& heights, int columns)
{
    columns = std::max(1, columns);
    QList<qreal> ends(columns, 0);
    QList<int> placed;
    placed.reserve(heights.size());
    for (const auto height : heights) {
        // The leftmost of equally short columns, so that a row of equal tiles reads left to right.
        const auto shortest = int(std::min_element(ends.cbegin(), ends.cend()) - ends.cbegin());
        placed.append(shortest);
        ends[shortest] += height + waterfallGap;
    }
    return placed;
}

} // namespace jorvex
