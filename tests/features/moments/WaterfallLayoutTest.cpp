#include "features/moments/WaterfallLayout.h"

#include "shared/emoji/EmojiTextItem.h"

#include <QGuiApplication>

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
    for (const auto& [heights, columns, placed] : cases) {
        const auto places = placeWaterfall(heights, columns, 100);
        QList<int> into;
        for (const auto& place : places)
            into.append(place.column);
        EXPECT_EQ(into, placed) << heights.size() << " tiles";
    }

    // Each tile lies under the one before it in its column, a gap apart, and overlaps none.
    const QList<qreal> first{120, 260, 90, 200, 150, 40, 310};
    const auto places = placeWaterfall(first, 2, 198);
    for (qsizetype one = 0; one < places.size(); ++one) {
        const auto& [column, box] = places.at(one);
        EXPECT_DOUBLE_EQ(box.left(), waterfallGap + column * (198 + waterfallGap));
        EXPECT_DOUBLE_EQ(box.width(), 198);
        EXPECT_DOUBLE_EQ(box.height(), first.at(one));
        qreal above = 0;
        for (qsizetype other = 0; other < one; ++other) {
            EXPECT_FALSE(box.intersects(places.at(other).box)) << one << " and " << other;
            if (places.at(other).column == column)
                above = places.at(other).box.bottom() + waterfallGap;
        }
        EXPECT_DOUBLE_EQ(box.top(), above) << one;
    }

    // A new page below moves none of the tiles above it.
    auto more = first;
    more << 80 << 300 << 40;
    EXPECT_EQ(placeWaterfall(more, 2, 198).first(first.size()), places);
}

TEST(WaterfallLayout, ATileIsAsTallAsItsCoverItsTextAndItsAuthor)
{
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
    const auto author = waterfallTileHeight(bare, 200, 0);
    EXPECT_GT(author, 0);
    EXPECT_DOUBLE_EQ(waterfallTileHeight(video, 200, 0) - author, 200.0 * 9 / 16) << "16:9";
    EXPECT_DOUBLE_EQ(waterfallTileHeight(picture(1), 200, 0) - author, 200) << "square";
    EXPECT_DOUBLE_EQ(waterfallTileHeight(picture(30), 200, 0) - author, 200 / 0.85) << "taller than wide";
    // A line is 1.3 times the text's size to the nearest pixel, with the gap above the author.
    EXPECT_DOUBLE_EQ(waterfallTileHeight(bare, 200, 1) - author, 18 + 8);
    EXPECT_DOUBLE_EQ(waterfallTileHeight(bare, 200, 2) - author, 36 + 8);
}

TEST(WaterfallLayout, ATextIsMeasuredOnceAsTheTileLaysItOutAtAnyWidth)
{
    const struct {
        QString content;
        int lines;
    } cases[] = {
        {"", 0},
        {"Hi", 1},
        {"Hi   ", 1},
        {"one\ntwo", 2},
        {"one\r\ntwo\nthree", 2},
        {"ends with a break\n", 2},
        {"A line of words that a narrow tile wraps", 2},
        {"中文的一行字，窄的卡片会把它折成两行", 2},
        // Emoji are as wide as the tile draws them, not as the text font's forms of them.
        {"😂😂😂😂😂😂😂😂", 1},
        {"😂😂😂😂😂😂😂😂😂😂😂😂", 2},
        {"👍🏽👍🏽👍🏽👍🏽", 1},
        // Long texts are cut before they are laid out, and still take two lines.
        {QString("e\u0301\u0302 ").repeated(50'000), 2},
        {QString("Many words ").repeated(10'000), 2},
    };
    for (const auto& [content, lines] : cases)
        EXPECT_EQ(waterfallTextLines(measureWaterfallText(content), 198), lines)
            << content.left(40).toStdString();

    // The measure taken once gives, at every width, the lines that the tile lays the text out in.
    QFont font = QGuiApplication::font();
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    for (const auto& [content, lines] : cases) {
        const auto measured = measureWaterfallText(content);
        for (qreal tile = 60; tile <= 700; tile += 7) {
            const auto laidOut =
                content.isEmpty() ? 0
                                  : EmojiTextItem::measure(content.left(400), font, 18, tile - 20, 2).lines;
            ASSERT_EQ(waterfallTextLines(measured, tile), laidOut)
                << content.left(40).toStdString() << " at " << tile;
        }
    }
}

} // namespace
} // namespace jorvex
