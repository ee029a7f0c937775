/*
 * Checks how paged members and a chat's detail behave when they are refetched, extended or
 * refused. The paged tests drive one entry whose fetch function reads an in-memory roster, so a
 * test can edit the roster or set the failure flag between calls and then read the log of
 * requested pages. A changed roster is read again after invalidate and then latest, while loadMore
 * goes on from the pages already held. The last test runs the providers against the fixture's
 * server instead.
 */
#include "ChatListFixture.h"

#include "domain/chat/list/ChatEntries.h"

namespace jorvex {
namespace {

/// Members by the page, two to a page, from a roster that the test changes and can make fail.
class MemberPages : public ContainerTest {
protected:
    // Pages count from 1: page 3 starts at index 4 and returns just "e", and a page past the end
    // is an empty success, not a failure.
    Task<Fetch<QList<ChatMember>>> fetch(int page)
    {
        // Logged before the failure check, so failed requests show up in the log too.
        asked.append(page);
        if (failing)
            return readyTask(Fetch<QList<ChatMember>>::failed("网络异常"));
        QList<ChatMember> members;
        for (const auto& name : roster.mid((page - 1) * 2, 2))
            members.append({.userId = name, .username = name});
        return readyTask(Fetch<QList<ChatMember>>{members});
    }

    QStringList names() const
    {
        QStringList names;
        for (const auto& member : entry.value())
            names.append(member.userId);
        return names;
    }

    QStringList roster{"a", "b", "c", "d", "e"};
    bool failing = false;
    QList<int> asked;
    // Declared last because its callback reads the members above, which therefore exist before it
    // and outlive it.
    ChatMembersEntry entry{[this](int page) { return fetch(page); }, 2};
};

TEST_F(MemberPages, KeepEveryPageThroughARefetch)
{
    await(entry.latest());
    EXPECT_THAT(names(), ElementsAre("a", "b"));
    EXPECT_TRUE(entry.hasMore());

    await(entry.loadMore());
    await(entry.loadMore());
    EXPECT_THAT(names(), ElementsAre("a", "b", "c", "d", "e"));
    EXPECT_FALSE(entry.hasMore());
    // Page 3 came back one short of full, so this call sends no request.
    await(entry.loadMore());
    EXPECT_THAT(asked, ElementsAre(1, 2, 3));

    // An event changed the roster: every page is read again, and the list does not shrink to its first.
    roster = {"a", "c", "d", "e", "f", "g"};
    asked.clear();
    entry.invalidate();
    await(entry.latest());
    EXPECT_THAT(names(), ElementsAre("a", "c", "d", "e", "f", "g"));
    EXPECT_THAT(asked, ElementsAre(1, 2, 3));
    // Six names fill three pages exactly, so the entry still expects more: it judges by a full
    // last page, not by a total.
    EXPECT_TRUE(entry.hasMore());
}

TEST_F(MemberPages, TellAFailureFromAnEmptyListAndKeepWhatWasLoaded)
{
    await(entry.latest());
    await(entry.loadMore());
    ASSERT_EQ(entry.pagesLoaded(), 2);

    failing = true;
    await(entry.loadMore());
    EXPECT_TRUE(entry.hasFailed());
    EXPECT_EQ(entry.failure(), "网络异常");
    EXPECT_THAT(names(), ElementsAre("a", "b", "c", "d"));
    entry.invalidate();
    // This refetch fails as well; both loaded pages must survive it.
    await(entry.latest());
    EXPECT_THAT(names(), ElementsAre("a", "b", "c", "d"));
    EXPECT_EQ(entry.pagesLoaded(), 2);

    failing = false;
    roster.clear();
    entry.invalidate();
    await(entry.latest());
    EXPECT_FALSE(entry.hasFailed());
    EXPECT_THAT(names(), IsEmpty());
    EXPECT_FALSE(entry.hasMore());
}

TEST_F(MemberPages, AFailedNextPageIsAskedForAgainAndAShiftedPageRepeatsNobody)
{
    await(entry.latest());
    failing = true;
    await(entry.loadMore());
    ASSERT_TRUE(entry.hasFailed());
    EXPECT_TRUE(entry.hasMore());

    // Meanwhile "z" joined at the front, so page 2 starts with "b" again.
    failing = false;
    roster = {"z", "a", "b", "c", "d"};
    asked.clear();
    // Page 2 is now "b" and "c"; "b" is already listed and is dropped, and "z" stays unseen
    // because page 1 is not read again.
    await(entry.loadMore());
    EXPECT_THAT(asked, ElementsAre(2));
    EXPECT_FALSE(entry.hasFailed());
    EXPECT_THAT(names(), ElementsAre("a", "b", "c"));
}

TEST_F(ChatListTest, AChatsDetailThatCouldNotBeLoadedSaysSo)
{
    server.faults().failWith("GET /chat/" + hike, 500);
    const auto detail = chatDetailProvider(hike);
    EXPECT_FALSE(await(detail->latest()));
    EXPECT_TRUE(detail->hasFailed());

    detail->invalidate();
    // The injected fault served one request, so this retry succeeds without any reset.
    EXPECT_EQ(await(detail->latest())->name, "Hike");
    EXPECT_FALSE(detail->hasFailed());

    // A failure after a load keeps what was loaded.
    server.faults().failWith("GET /chat/" + hike, 500);
    detail->invalidate();
    EXPECT_EQ(await(detail->latest())->name, "Hike");
    EXPECT_TRUE(detail->hasFailed());

    const auto members = chatMembersProvider(hike);
    EXPECT_THAT(await(members->latest()), SizeIs(3));
    EXPECT_FALSE(members->hasFailed());
    EXPECT_FALSE(members->hasMore());
}

} // namespace
} // namespace jorvex
