#include "features/moments/WaterfallColumns.h"

#include <QSignalSpy>

namespace jorvex {
namespace {

Moment post(int id, int pictures = 1)
{
    Moment moment;
    moment.id = QString::number(id);
    moment.contentType = pictures ? MomentContentType::image : MomentContentType::text;
    for (int number = 0; number < pictures; ++number)
        moment.mediaUrls.append("/media/" + QString::number(number));
    return moment;
}

QStringList idsOf(ListModel<Moment>& column)
{
    QStringList ids;
    for (const auto& moment : column.rows())
        ids.append(moment.id);
    return ids;
}

TEST(WaterfallColumns, EachColumnListsOnlyItsOwnPostsInFeedOrder)
{
    ListModel<Moment> feed(&Moment::id);
    // A tall first post lets the next two stack beside it.
    feed.assign({post(1, 2), post(2), post(3, 0), post(4, 0), post(5)});
    WaterfallColumns columns(feed);
    EXPECT_EQ(columns.count(), 0) << "nothing is laid out before the width is known";
    EXPECT_TRUE(idsOf(columns.column(0)).isEmpty());

    QSignalSpy shape(&columns, &WaterfallColumns::shapeChanged);
    columns.setWidth(420);
    EXPECT_EQ(columns.count(), 2);
    EXPECT_EQ(shape.count(), 1);
    EXPECT_EQ(idsOf(columns.column(0)), QStringList({"1", "4"}));
    EXPECT_EQ(idsOf(columns.column(1)), QStringList({"2", "3", "5"}));
    EXPECT_EQ(columns.column(0).count() + columns.column(1).count(), feed.count()) << "no empty places";
    EXPECT_EQ(columns.column(2).count(), 0) << "past the last column";

    columns.setWidth(419);
    EXPECT_EQ(columns.count(), 1);
    EXPECT_EQ(idsOf(columns.column(0)), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(columns.column(1).count(), 0);
}

TEST(WaterfallColumns, ANewPageOnlyAppendsAndALikeOnlyChangesItsTile)
{
    ListModel<Moment> feed(&Moment::id);
    feed.assign({post(1), post(2), post(3), post(4)});
    WaterfallColumns columns(feed);
    columns.setWidth(600);
    auto& left = columns.column(0);
    auto& right = columns.column(1);
    QSignalSpy leftRemoved(&left, &QAbstractItemModel::rowsRemoved);
    QSignalSpy rightRemoved(&right, &QAbstractItemModel::rowsRemoved);
    QSignalSpy leftInserted(&left, &QAbstractItemModel::rowsInserted);
    QSignalSpy rightChanged(&right, &QAbstractItemModel::dataChanged);

    feed.insert(feed.count(), {post(5), post(6)});
    EXPECT_EQ(idsOf(left), QStringList({"1", "3", "5"}));
    EXPECT_EQ(idsOf(right), QStringList({"2", "4", "6"}));
    EXPECT_EQ(leftRemoved.count() + rightRemoved.count(), 0);
    ASSERT_EQ(leftInserted.count(), 1);
    EXPECT_EQ(leftInserted.at(0).at(1).toInt(), 2) << "below the tiles shown";

    feed.update("4", [](Moment& moment) {
        moment.isLiked = true;
        moment.likeCount = 1;
    });
    ASSERT_EQ(rightChanged.count(), 1);
    EXPECT_EQ(rightChanged.at(0).at(0).value<QModelIndex>().row(), 1);
    EXPECT_TRUE(right.at(1).isLiked);
    EXPECT_EQ(leftRemoved.count() + rightRemoved.count(), 0);

    // A post that goes takes the tiles below it to where they now fit.
    feed.erase("1");
    EXPECT_EQ(idsOf(left), QStringList({"2", "4", "6"}));
    EXPECT_EQ(idsOf(right), QStringList({"3", "5"}));
}

} // namespace
} // namespace jorvex
