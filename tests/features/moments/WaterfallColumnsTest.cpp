/*
 * Lays a feed of posts out in columns at a given width and checks that a limited stock of reused
 * tiles follows the view over them. The columns keep one box per feed row, and the tiles are built
 * on both the feed and the columns. Nothing is laid out until the columns get a width, so the
 * tests set one first. The tile tests work out the expected tiles from the columns themselves and
 * freeze the clock, because the margin around the view fills over time.
 */
#include "features/moments/WaterfallTiles.h"

#include <QSignalSpy>

namespace jorvex {
namespace {

// The number of pictures steers the layout: two give a taller cover than one, and none makes the
// post a text without a cover.
Moment post(int id, int pictures = 1, QString content = {})
{
    Moment moment;
    moment.id = QString::number(id);
    moment.contentType = pictures ? MomentContentType::image : MomentContentType::text;
    moment.content = std::move(content);
    for (int number = 0; number < pictures; ++number)
        moment.mediaUrls.append("/media/" + QString::number(number));
    return moment;
}

QList<Moment> posts(int from, int to)
{
    QList<Moment> moments;
    // The ids give a mix of heights: 0 to 2 pictures and a text of 0, 3, 6 or 9 repeats. Post 7
    // has one picture and 7 % 4 * 3 = 9 repeats, post 8 two pictures and no text.
    for (int id = from; id <= to; ++id)
        moments.append(post(id, id % 3, QString("Post %1 ").arg(id).repeated(id % 4 * 3)));
    return moments;
}

/// The ids of the feed's rows in each column, top to bottom.
QList<QStringList> columnsOf(const WaterfallColumns& columns, const ListModel<Moment>& feed)
{
    QList<QStringList> ids(columns.count());
    for (qsizetype row = 0; row < columns.places().size(); ++row)
        ids[columns.places().at(row).column].append(feed.at(int(row)).id);
    return ids;
}

/// The ids that the shown tiles show, and how many tiles there are in all.
QStringList shownIn(const WaterfallTiles& tiles)
{
    QStringList ids;
    for (int row = 0; row < tiles.rowCount(); ++row) {
        const auto index = tiles.index(row);
        if (index.data(WaterfallTiles::shownRole).toBool())
            ids.append(index.data(WaterfallTiles::rowRole).value<Moment>().id);
    }
    // Reused tiles are in no feed order, so the ids are sorted. They sort as text, "10" before
    // "2", and the expected ids must be sorted the same way.
    ids.sort();
    return ids;
}

TEST(WaterfallColumns, PlacesEveryPostOnceAndReLaysForANewWidth)
{
    ListModel<Moment> feed(&Moment::id);
    // A tall first post lets the next two stack beside it.
    feed.assign({post(1, 2), post(2), post(3, 0), post(4, 0), post(5)});
    WaterfallColumns columns(feed);
    EXPECT_EQ(columns.count(), 0) << "nothing is laid out before the width is known";
    EXPECT_TRUE(columns.places().isEmpty());

    QSignalSpy placed(&columns, &WaterfallColumns::placed);
    // 420 is the narrowest width with two columns: three gaps of 8 and two tiles of 198. At 419
    // the single tile gets 419 - 16 = 403.
    columns.setWidth(420);
    EXPECT_EQ(placed.count(), 1);
    EXPECT_EQ(columnsOf(columns, feed), QList<QStringList>({{"1", "4"}, {"2", "3", "5"}}));
    qreal tallest = 0;
    for (const auto& place : columns.places()) {
        EXPECT_DOUBLE_EQ(place.box.width(), 198);
        tallest = std::max(tallest, place.box.bottom());
    }
    EXPECT_DOUBLE_EQ(columns.height(), tallest);

    columns.setWidth(419);
    EXPECT_EQ(columnsOf(columns, feed), QList<QStringList>({{"1", "2", "3", "4", "5"}}));
    EXPECT_DOUBLE_EQ(columns.places().first().box.width(), 403);
    EXPECT_GT(columns.height(), tallest) << "one column is longer than two";

    // A post that goes takes the tiles below it to where they now fit; one whose text grows, too.
    columns.setWidth(600);
    feed.erase("1");
    EXPECT_EQ(columnsOf(columns, feed), QList<QStringList>({{"2"}, {"3", "4", "5"}}));
    // Row 2 is post 4 now that post 1 is gone. It lies right under post 3, so it must move down
    // when the empty text of post 3 grows.
    const auto below = columns.places().at(2).box.top();
    feed.update("3",
                [](Moment& moment) { moment.content = QString("Now it has a lot to say. ").repeated(9); });
    EXPECT_GT(columns.places().at(2).box.top(), below);
}

TEST(WaterfallColumns, FindsThePostsThatMeetAStretchInEachColumn)
{
    ListModel<Moment> feed(&Moment::id);
    feed.assign(posts(1, 200));
    WaterfallColumns columns(feed);
    columns.setWidth(600);
    // The stretches start above the feed, at its top, inside it, so near its end that they run
    // past it, and below it, where no row may be found.
    for (const qreal top : {-500.0, 0.0, 1234.0, columns.height() - 100, columns.height() + 10}) {
        const auto bottom = top + 700;
        QList<int> meeting;
        for (int row = 0; row < feed.count(); ++row) {
            const auto& box = columns.places().at(row).box;
            // Both edges count: a box that merely touches the stretch meets it.
            if (box.bottom() >= top && box.top() <= bottom)
                meeting.append(row);
        }
        auto found = columns.rowsMeeting(top, bottom);
        std::ranges::sort(found);
        EXPECT_EQ(found, meeting) << top;
    }
}

TEST(WaterfallTiles, ScrollingHandsTheTilesThatLeaveToThePostsThatComeInEitherDirection)
{
    Clock::freeze();
    ListModel<Moment> feed(&Moment::id);
    feed.assign(posts(1, 300));
    WaterfallColumns columns(feed);
    WaterfallTiles tiles(feed, columns);
    columns.setWidth(600);
    const auto meeting = [&](qreal top, qreal bottom) {
        QStringList ids;
        for (const int row : columns.rowsMeeting(top, bottom))
            ids.append(feed.at(row).id);
        ids.sort();
        return ids;
    };
    const auto near = [&](qreal top) {
        return meeting(top - WaterfallTiles::margin, top + 700 + WaterfallTiles::margin);
    };
    // Moves the clock one interval at a time until the margin is full. The limit of 50 ends the
    // loop if that never happens, and the assertion that follows then fails.
    const auto settle = [&](qreal top) {
        for (int frame = 0; frame < 50 && shownIn(tiles) != near(top); ++frame)
            Clock::advance(WaterfallTiles::aheadEvery);
    };

    tiles.show(0, 700);
    settle(0);
    ASSERT_FALSE(shownIn(tiles).isEmpty());
    EXPECT_EQ(shownIn(tiles), near(0));
    QSignalSpy removed(&tiles, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&tiles, &QAbstractItemModel::dataChanged);

    // Down to the end and back up to the top, a screenful at a time and then in small steps.
    int most = tiles.rowCount();
    QList<std::pair<qreal, bool>> stops;
    for (qreal top = 0; top < columns.height(); top += 700)
        stops.append({top, false});
    for (qreal top = columns.height(); top > 0; top -= 96)
        stops.append({top, true});
    stops.append({0, true});
    for (const auto& [top, small] : stops) {
        changed.clear();
        tiles.show(top, 700);
        const auto shown = shownIn(tiles);
        // The clock has not moved since show(), so posts in the view itself cannot wait for a
        // later tick as those in the margin may.
        for (const auto& id : meeting(top, top + 700))
            ASSERT_TRUE(shown.contains(id))
                << "a post in the view has its tile at once: " << id.toStdString();
        for (const auto& id : shown)
            ASSERT_TRUE(near(top).contains(id)) << "nothing shows far from the view: " << id.toStdString();
        if (small) {
            // In small steps, at most one post ahead of the view takes a tile at each step.
            int handed = 0;
            // A change of rowRole means that the tile took a post. The post is read from the tile
            // after the step, and counts as handed ahead if it lies outside the view.
            for (const auto& signal : std::as_const(changed))
                handed += signal.at(2).value<QList<int>>().contains(WaterfallTiles::rowRole) &&
                          !meeting(top, top + 700)
                               .contains(signal.at(0)
                                             .value<QModelIndex>()
                                             .data(WaterfallTiles::rowRole)
                                             .value<Moment>()
                                             .id);
            ASSERT_LE(handed, 1) << top;
        }
        settle(top);
        ASSERT_EQ(shownIn(tiles), near(top)) << "the margin fills once the view stops, at " << top;
        most = std::max(most, tiles.rowCount());
        for (int row = 0; row < tiles.rowCount(); ++row) {
            const auto index = tiles.index(row);
            const auto moment = index.data(WaterfallTiles::rowRole).value<Moment>();
            if (index.data(WaterfallTiles::shownRole).toBool())
                ASSERT_EQ(index.data(WaterfallTiles::placeRole).toRectF(),
                          columns.places().at(feed.indexOf(moment.id)).box);
        }
    }
    EXPECT_EQ(removed.count(), 0) << "tiles are reused, never destroyed";
    // Nothing lies above 0, so near(0) holds the view and its lower margin alone. The 8 extra
    // tiles leave room for an upper margin and for stretches of shorter posts.
    EXPECT_LE(most, int(near(0).size()) + 8) << "as many tiles as a view and its margins hold";
    Clock::reset();
}

TEST(WaterfallTiles, ALikeChangesOnlyItsTileAndANewPageMovesNoneShown)
{
    ListModel<Moment> feed(&Moment::id);
    feed.assign(posts(1, 40));
    WaterfallColumns columns(feed);
    WaterfallTiles tiles(feed, columns);
    columns.setWidth(600);
    Clock::freeze();
    tiles.show(0, 700);
    // A second on the frozen clock lets the margin fill, so that the changes counted below come
    // from the feed and not from tiles still being handed out.
    Clock::advance(1s);
    const auto shown = shownIn(tiles);
    QList<QRectF> places;
    for (int row = 0; row < tiles.rowCount(); ++row)
        places.append(tiles.index(row).data(WaterfallTiles::placeRole).toRectF());
    QSignalSpy changed(&tiles, &QAbstractItemModel::dataChanged);

    feed.update("2", [](Moment& moment) {
        moment.isLiked = true;
        moment.likeCount = 1;
    });
    ASSERT_EQ(changed.count(), 1);
    const auto row = changed.at(0).at(0).value<QModelIndex>();
    EXPECT_EQ(row.data(WaterfallTiles::rowRole).value<Moment>().id, "2");
    EXPECT_TRUE(row.data(WaterfallTiles::rowRole).value<Moment>().isLiked);
    // A like leaves the tile's height alone, so the signal names the post but not placeRole.
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>{WaterfallTiles::rowRole});

    changed.clear();
    feed.insert(feed.count(), posts(41, 60));
    EXPECT_EQ(changed.count(), 0) << "a page below the view changes no tile";
    EXPECT_EQ(shownIn(tiles), shown);
    for (int row = 0; row < places.size(); ++row)
        EXPECT_EQ(tiles.index(row).data(WaterfallTiles::placeRole).toRectF(), places.at(row));

    // A feed without a width shows nothing, and hides what it showed.
    columns.setWidth(0);
    EXPECT_TRUE(shownIn(tiles).isEmpty());
    Clock::reset();
}

} // namespace
} // namespace jorvex
