#include "features/moments/WaterfallLayout.h"

#include <QFont>

namespace jorvex {
namespace {

TEST(WaterfallLayout, TwoColumnsFromAWidthOf420)
{
    const struct {
        qreal feedWidth;
        int columns;
        qreal tileWidth;
    } cases[] = {{419, 1, 403}, {420, 2, 198}, {1000, 2, 488}, {10, 1, 0}};
    for (const auto& [feedWidth, columns, tileWidth] : cases) {
        EXPECT_EQ(waterfallColumnCount(feedWidth), columns) << feedWidth;
        EXPECT_DOUBLE_EQ(waterfallTileWidth(feedWidth), tileWidth) << feedWidth;
    }
}

TEST(WaterfallLayout, EachTileGoesUnderTheShortestColumnSoFar)
{
    const struct {
        QList<qreal> heights;
        int columns;
        QList<int> placed;
    } cases[] = {
        {{}, 2, {}},
        // Equal tiles read left to right.
        {{100, 100, 100, 100}, 2, {0, 1, 0, 1}},
        // A tall first tile lets the next two stack beside it.
        {{300, 100, 100, 100}, 2, {0, 1, 1, 1}},
        {{300, 100, 100, 100, 100}, 2, {0, 1, 1, 1, 0}},
        {{50, 80, 20}, 1, {0, 0, 0}},
        // No columns at all still places every tile.
        {{50, 80}, 0, {0, 0}},
    };
    for (const auto& [heights, columns, placed] : cases)
        EXPECT_EQ(arrangeWaterfall(heights, columns), placed) << heights.size() << " tiles";

    // A new page below moves none of the tiles above it.
    const QList<qreal> first{120, 260, 90, 200, 150};
    auto more = first;
    more << 80 << 300 << 40;
    EXPECT_EQ(arrangeWaterfall(more, 2).first(first.size()), arrangeWaterfall(first, 2));
}

TEST(WaterfallLayout, ATileIsAsTallAsItsCoverItsTextAndItsAuthor)
{
    QFont font;
    font.setPixelSize(14);
    const QFontMetricsF text(font);
    const auto picture = [](int count) {
        Moment moment;
        moment.contentType = MomentContentType::image;
        for (int number = 0; number < count; ++number)
            moment.mediaUrls.append("/media/" + QString::number(number));
        return moment;
    };
    Moment bare;
    Moment video;
    video.contentType = MomentContentType::video;
    video.mediaUrls = {"/video"};
    const auto author = waterfallTileHeight(bare, 200, text);
    EXPECT_GT(author, 0);
    EXPECT_DOUBLE_EQ(waterfallTileHeight(video, 200, text) - author, 200.0 * 9 / 16) << "16:9";
    EXPECT_DOUBLE_EQ(waterfallTileHeight(picture(1), 200, text) - author, 200) << "square";
    EXPECT_DOUBLE_EQ(waterfallTileHeight(picture(30), 200, text) - author, 200 / 0.85) << "taller than wide";

    auto line = bare;
    line.content = "Hi";
    auto lines = bare;
    lines.content = QString("e\u0301\u0302 ").repeated(50'000);
    auto broken = bare;
    broken.content = "one\ntwo";
    const auto one = waterfallTileHeight(line, 200, text) - author;
    EXPECT_GT(one, 0);
    EXPECT_GT(waterfallTileHeight(lines, 200, text) - author, one) << "two lines at most";
    EXPECT_DOUBLE_EQ(waterfallTileHeight(lines, 200, text), waterfallTileHeight(broken, 200, text));
}

} // namespace
} // namespace jorvex
