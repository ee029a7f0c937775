/*
 * Runs the announcement feed of a group against a test server: paging, a failed page, a refresh
 * during a load, and a failed first load. Alice posts and deletes through the API, while the feed
 * under test loads on its own, so the two can be made to disagree. Held or refused requests fix
 * the moment at which that happens. The last test needs no server and checks how a notice becomes
 * a row and a long text is cut.
 */
#include "features/profile/room/announcements/AnnouncementFeed.h"
#include "core/i18n/AppLocalizations.h"
#include "core/services/api/ChatService.h"
#include "support/live/LiveTest.h"

namespace jorvex {
namespace {

class Announcements : public LiveTest {
protected:
    /// The first announcement posted is the last one listed.
    void post(int count)
    {
        for (int number = 1; number <= count; ++number)
            ASSERT_EQ(alice.post(path, {{"content", QString("notice %1").arg(number)}}).code(), 0);
    }

    QStringList contents()
    {
        QStringList shown;
        for (int index = 0; index < feed.rows().count(); ++index)
            shown.append(feed.rows().at(index).content);
        return shown;
    }

    // The order of these fields matters: the group is created by alice, the path contains the
    // group, and the feed is opened on it.
    const Actor alice = server.as("alice");
    const QString group = alice.createGroup("Hikers", {"bob"});
    const QString path = "/chat/" + group + "/announcements";
    AnnouncementFeed feed{group, chatServiceProvider(), nullptr};
};

TEST_F(Announcements, PagesOfTwentyEndWhenEveryAnnouncementIsThere)
{
    post(45);
    await(feed.refresh());
    EXPECT_EQ(feed.rows().count(), 20);
    EXPECT_TRUE(feed.hasMore());
    await(feed.loadMore());
    EXPECT_EQ(feed.rows().count(), 40);
    await(feed.loadMore());
    EXPECT_EQ(feed.rows().count(), 45);
    EXPECT_FALSE(feed.hasMore());
    EXPECT_EQ(contents().first(), "notice 45");
    EXPECT_EQ(contents().last(), "notice 1");
    // No duplicates means that the three pages did not overlap.
    EXPECT_EQ(contents().removeDuplicates(), 0);
}

TEST_F(Announcements, AFailedNextPageWaitsForTheUserAndThenGoesOn)
{
    post(25);
    await(feed.refresh());
    refuse("GET " + path + "*", 500);
    await(feed.loadMore());
    EXPECT_TRUE(feed.pageFailed());
    EXPECT_EQ(feed.rows().count(), 20);

    // The end row comes into view again and again; nothing is asked until the user retries.
    server.faults().hold("GET " + path + "*");
    // Not awaited, because a request caught by the hold would not finish. The held count shows
    // whether one was sent.
    feed.loadMore();
    settle();
    EXPECT_EQ(server.faults().heldCount(), 0);
    server.faults().clear();

    await(feed.retry());
    EXPECT_FALSE(feed.pageFailed());
    EXPECT_EQ(feed.rows().count(), 25);
    EXPECT_FALSE(feed.hasMore());
}

TEST_F(Announcements, ARefreshAskedDuringALoadRunsWhenItEndsSoADeletionLeavesTheList)
{
    post(25);
    await(feed.refresh());
    const auto newest = alice.get(path).data()["list"].toArray().first().toObject()["id"].toInteger();

    server.faults().hold("GET " + path + "*");
    const auto nextPage = feed.loadMore();
    awaitHeld();
    ASSERT_EQ(alice.remove(path + "/" + QString::number(newest)).code(), 0);
    // The held page was asked for before the deletion, so only a refresh that runs after it can
    // drop the deleted notice.
    const auto refresh = feed.refresh();
    // A second page asked meanwhile is dropped, not queued.
    feed.loadMore();
    server.faults().release();
    await(nextPage);
    await(refresh);
    ASSERT_TRUE(waitUntil([&] { return !feed.isFetching(); }));
    // Of the 24 notices left the refresh shows the first 20. A queued second page would have made
    // it 24 with nothing more to load.
    EXPECT_EQ(feed.rows().count(), 20);
    EXPECT_FALSE(contents().contains("notice 25"));
    EXPECT_TRUE(feed.hasMore());
}

TEST_F(Announcements, AFirstLoadThatFailsSaysSoInsteadOfShowingAnEmptyBoard)
{
    refuse("GET " + path + "*", 500);
    await(feed.refresh());
    EXPECT_EQ(feed.rows().count(), 0);
    // The group has no announcements, so the row count is 0 either way and the error alone tells
    // failure from an empty board.
    EXPECT_FALSE(feed.rows().error().isEmpty());
    await(feed.retry());
    EXPECT_TRUE(feed.rows().error().isEmpty());
}

TEST(AnnouncementRows, AnAuthorlessNoticeIsTheAdminsAndALongOneShowsItsHead)
{
    setCurrentLanguage(AppLanguage::en);
    AnnouncementItem item{.id = 7, .content = QString(100'000, 'x'), .authorName = "  "};
    const auto row = announcementRow(item);
    EXPECT_EQ(row.author, "Admin");
    EXPECT_EQ(row.id, "7");
    EXPECT_TRUE(row.clipped());
    EXPECT_LE(row.head.size(), AnnouncementRow::cardLength + 1);
    EXPECT_EQ(row.content.size(), 100'000);

    const auto pieces = textPieces("one two three\n\nfour", 8);
    EXPECT_THAT(pieces, ElementsAre("one two ", "three", "", "four"));
    // An unbroken line is cut by length, never inside a character.
    const auto emoji = QString("a") + QString::fromUtf8("😀").repeated(5);
    // An emoji takes two units of a QString. After "a" and one emoji, a cut at 4 would split the
    // second, so the piece has to end at 3.
    for (const auto& piece : textPieces(emoji, 4))
        EXPECT_FALSE(piece.back().isHighSurrogate()) << piece.toStdString();
    EXPECT_EQ(textPieces(emoji, 4).join(""), emoji);
}

} // namespace
} // namespace jorvex
