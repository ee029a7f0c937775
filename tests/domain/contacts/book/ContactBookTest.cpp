/*
 * Tests the contact book, the friend requests and the presence of users against the devserver.
 * Scripted answers stand in for single list downloads, after which the real list, with Bob as
 * Alice's only friend at first, answers again. Held requests fix the order in which answers,
 * resets and edits meet. The checks look at the names on show, at the copy in the user repository
 * and at the number of downloads, since a book can look right and still have loaded too often.
 */
#include "domain/contacts/book/ContactListNotifier.h"
#include "domain/contacts/book/FriendRequests.h"
#include "support/live/LiveTest.h"
#include "tools/devserver/model/Contacts.h"

#include <QSignalSpy>

namespace jorvex {
namespace {

constexpr auto listPath = "/contact/list";

// Builds one list answer with consecutive ids from first. Without a total the field is null, so
// the reader has to find the end from the entries themselves.
QJsonObject page(int first, int count, const QJsonValue& total = {})
{
    QJsonArray list;
    for (int id = first; id < first + count; ++id)
        list.append(QJsonObject{{"id", id}});
    return {{"list", list}, {"total", total}};
}

TEST(ContactItem, MatchesAnyOfItsTextsAndItsHandle)
{
    // A blank query matches everybody. A leading @ searches the username alone, so "@bak" finds
    // Baker while "@bob" misses, Bob being only the name; a bare @ finds nobody.
    const ContactItem contact{.name = "Bob", .username = "Baker", .phone = "138"};
    for (const auto* query : {" ", "BOB", "@bak", "38"})
        EXPECT_TRUE(contact.matchesQuery(query)) << query;
    for (const auto* query : {"@", "@bob", "carol"})
        EXPECT_FALSE(contact.matchesQuery(query)) << query;
}

TEST(FriendRequestList, IsTheArrayOrItsListAndRefusesAnythingElse)
{
    const struct {
        const char* data;
        int requests;
    } read[] = {{R"([{"id": 1}, {"id": 2}])", 2},
                {R"({"list": [{"id": 1}]})", 1},
                {"null", 0},
                {R"({"list": null})", 0}};
    // The data as the envelope carries it.
    const auto wired = [](const QString& data) {
        // Wrapping the text in an object lets bare values such as null, 7 or "x" reach the parser
        // just as a server answer would bring them.
        return Json::parse(QString(R"({"data": %1})").arg(data).toUtf8())["data"];
    };
    for (const auto& [data, requests] : read)
        EXPECT_THAT(parseFriendRequests(wired(data)), SizeIs(requests)) << data;

    // An object with neither an array nor a null under "list" is refused, so {"id": 1} is an error
    // and not an empty list.
    for (const auto* data : {R"("x")", R"({"list": 5})", R"({"id": 1})", "7"}) {
        try {
            parseFriendRequests(wired(data));
            ADD_FAILURE() << data << " was read";
        } catch (const JsonError& error) {
            EXPECT_STREQ(error.what(), "好友申请格式错误") << data;
        }
    }
    EXPECT_THROW(parseFriendRequests(wired("[1]")), JsonError);
}

class ContactBookTest : public LiveTest {
protected:
    ContactBookTest()
    {
        // Members are initialised before the constructor body runs, so bob is ready here although
        // he is declared at the end of the class.
        server.backend().state<devserver::Contacts>().befriend(server.userId("alice"), bob.id());
    }

    static ContactListNotifier& book() { return contactListProvider(); }
    static QStringList names()
    {
        QStringList names;
        for (const auto& contact : book().contacts())
            names.append(contact.name);
        return names;
    }

    Actor bob = server.as("bob");
};

TEST_F(ContactBookTest, ReadsPagesUntilOneBringsNoMore)
{
    // First case: ids 0 to 499, then 499 to 998 with one repeat, then 999 to 1198, which makes
    // 1199 contacts; the short third page ends the reading. Second: a repeated page adds nothing,
    // so reading stops at 500. Third: the total of 1000 is reached after two full pages, so no
    // third is asked for.
    const struct {
        QList<QJsonObject> pages;
        int contacts;
    } cases[] = {
        {{page(0, 500), page(499, 500), page(999, 200)}, 1199},
        {{page(0, 500), page(0, 500)}, 500},
        {{page(0, 500, 1000), page(500, 500, 1000)}, 1000},
    };
    for (const auto& [pages, contacts] : cases) {
        server.clearLogs();
        for (const auto& data : pages)
            answer(listPath, data);
        await(book().refresh());
        EXPECT_EQ(book().contacts().size(), contacts);
        EXPECT_EQ(server.requestCount(listPath), pages.size());
    }
}

TEST_F(ContactBookTest, FallsBackToOneRequestButNeverShowsHalfADownload)
{
    refuse(listPath, 400);
    await(book().initialize());
    EXPECT_THAT(names(), ElementsAre("Bob"));

    // The first page is full and good, but the next is refused: its 500 entries must not appear in
    // the book.
    answer(listPath, page(0, 500));
    refuse(listPath, 400);
    await(book().refresh());
    // A last_seen that is no time spoils the answer, and the contact it carries must not replace
    // Bob.
    answer(listPath, jsonObject(R"({"list": [{"id": 1, "last_seen": "never"}]})"));
    await(book().refresh());
    EXPECT_THAT(names(), ElementsAre("Bob"));
}

TEST_F(ContactBookTest, AFreshBookIsNotLoadedAgainAndAnUnchangedOneNotPublished)
{
    await(book().initialize());
    await(book().silentRefresh());
    Clock::advance(1s);
    await(book().loadFromServer());
    EXPECT_EQ(server.requestCount(listPath), 1);

    const QSignalSpy changes(&book(), &ContactListNotifier::changed);
    // The new bio reaches the repository, yet the book sends no signal, because nothing it
    // publishes has changed.
    server.user("bob").bio = "New";
    await(book().silentRefresh());
    EXPECT_EQ(changes.size(), 0);
    EXPECT_EQ(await(userRepositoryProvider().contacts()).first().bio, "New");
}

TEST_F(ContactBookTest, ASecondScreenJoinsTheFirstLoadThoughItsFirstPageHasComeBack)
{
    answer(listPath, page(0, 500));
    server.faults().hold(listPath);
    const auto first = book().initialize();
    awaitHeld();
    const auto second = book().initialize();
    server.faults().release();
    await(second);
    EXPECT_TRUE(first.isDone());
    EXPECT_TRUE(book().isLoaded());
    // A full page of 500 and the one after it: both belong to one load. A second load of its own
    // would have raised the count.
    EXPECT_EQ(server.requestCount(listPath), 2);

    // A sign-out drops the load under way, which the next one joins no more.
    book().reset();
    server.faults().hold(listPath);
    book().refresh();
    awaitHeld();
    book().reset();
    const auto afresh = book().initialize();
    server.faults().release();
    await(afresh);
    EXPECT_THAT(names(), ElementsAre("Bob"));
    // Its own download loaded the book: the dropped one's answer counts for nothing. Whether that download
    // reached the server or took the answer of the identical read still out is the client's to choose.
    EXPECT_TRUE(book().isLoaded());
    // Two from the joined load, one from the dropped refresh, and perhaps one more for the fresh
    // load.
    EXPECT_THAT(server.requestCount(listPath), AnyOf(3, 4));
}

TEST_F(ContactBookTest, TheStoredCopyShowsAtOnceAndOnlyToItsOwner)
{
    await(book().initialize());
    // The reset empties the book in memory but not the stored copy, so Bob is back while the
    // download is still held.
    book().reset();
    server.faults().hold(listPath);
    book().initialize();
    awaitHeld();
    EXPECT_THAT(names(), ElementsAre("Bob"));

    signIn("carol");
    server.faults().hold(listPath);
    const auto load = book().initialize();
    // Alice's request is still held, so Carol's is the second. Carol has no contacts, and any name
    // seen here would have come from Alice's stored copy.
    awaitHeld(2);
    EXPECT_THAT(names(), IsEmpty());
    server.faults().release();
    await(load);
    EXPECT_THAT(names(), IsEmpty());
    EXPECT_THAT(await(userRepositoryProvider().contacts()), IsEmpty());
}

TEST_F(ContactBookTest, ARemarkOutranksTheContactsOwnName)
{
    await(book().initialize());
    // The remark is stored trimmed. Bob's later change of nickname updates that field, while the
    // name on show stays the remark.
    EXPECT_TRUE(await(book().updateRemark(bob.id(), " Baker ")));
    accepted(bob.put("/user/me", {{"nickname", "Bobby"}}));
    receiveEvents();
    EXPECT_THAT(names(), ElementsAre("Baker"));
    EXPECT_EQ(book().find(bob.id())->nickname, "Bobby");

    // With the list download held, the name can only come from the nickname already in the book,
    // so clearing a remark shows at once.
    server.faults().hold(listPath);
    book().updateRemark(bob.id(), "");
    awaitHeld();
    EXPECT_THAT(names(), ElementsAre("Bobby"));
}

TEST_F(ContactBookTest, AddsOnAcceptanceAndARemovalOutlivesADownloadInFlight)
{
    const auto carol = server.as("carol");
    EXPECT_FALSE(await(book().addContact(bob.id(), "Again")).isSuccess());
    // Success means only that the request was sent; Carol joins the book after she accepts and the
    // list is read again.
    EXPECT_TRUE(await(book().addContact(carol.id(), "Hi")).isSuccess());
    const auto request = carol.get("/contact/requests").data()[0];
    EXPECT_EQ(request["message"].toString(), "Hi");
    accepted(carol.post("/contact/requests/decision", {{"id", request["id"]}, {"decision", "accept"}}));
    await(book().refresh());
    EXPECT_THAT(names(), ElementsAre("Bob", "Carol"));

    // This download was asked for before the removal and is answered after it. It must bring Bob
    // back neither to the book nor to the repository.
    server.faults().hold(listPath);
    const auto stale = book().refresh();
    awaitHeld();
    EXPECT_TRUE(await(book().removeContact(bob.id())));
    server.faults().release();
    await(stale);
    EXPECT_THAT(names(), ElementsAre("Carol"));
    EXPECT_THAT(await(userRepositoryProvider().contacts()), SizeIs(1));
}

TEST_F(ContactBookTest, AFailedRequestFetchKeepsTheListAndTellsTheLogWhy)
{
    auto& requests = friendRequestsProvider();
    await(requests.refresh());
    server.faults().answerWith("GET /contact/requests",
                               QJsonArray{QJsonObject{{"id", 1}, {"incoming", true}, {"status", "pending"}}});
    await(requests.refresh());
    ASSERT_EQ(requests.pendingCount(), 1);
    EXPECT_FALSE(requests.hasFailed());

    // One answer carries an error code, the other succeeds with data that is no list. Both leave
    // the one pending request in place and differ only in the failure text.
    const struct {
        devserver::Response answer;
        QString failure;
    } cases[] = {
        {devserver::Response::envelope(4003, "denied"), "好友申请加载失败：4003"},
        {devserver::Response::envelope(0, "success", "x"), "好友申请格式错误"},
    };
    for (const auto& [answer, failure] : cases) {
        server.faults().answerWith("GET /contact/requests", answer);
        await(requests.refresh());
        EXPECT_TRUE(requests.hasFailed());
        EXPECT_EQ(requests.failure(), failure);
        EXPECT_EQ(requests.pendingCount(), 1);
    }
    // The scripted answers are used up, so the real server replies with no requests: a good answer
    // clears the failure and empties the list.
    await(requests.refresh());
    EXPECT_FALSE(requests.hasFailed());
    EXPECT_EQ(requests.pendingCount(), 0);
}

TEST_F(ContactBookTest, ContactsFollowTheirPresence)
{
    await(book().initialize());
    bob.setOnline(true);
    EXPECT_EVENTUALLY(book().find(bob.id())->isOnline, true);
    EXPECT_FALSE(book().find(bob.id())->lastSeen.isValid());
    bob.setOnline(false);
    EXPECT_EVENTUALLY(book().find(bob.id())->lastSeen, Clock::now());
}

using PresenceTest = LiveTest;

TEST_F(PresenceTest, KeepsTheLastSeenTimeAndIgnoresWhatItCannotRead)
{
    auto& presence = userPresenceProvider();
    const QSignalSpy changes(&presence, &UserPresenceNotifier::changed);
    deliver("user_status", {{"user_id", 42}, {"is_online", false}});
    const UserPresence left{false, Clock::now()};
    // Moves the clock so that a wrongly rewritten last-seen time would differ from the one noted
    // above.
    Clock::advance(1s);
    // The id " 42" is trimmed and repeats what is known, so the time stays. The empty id is
    // skipped, and so are the 1 and the "true" that stand where a boolean belongs.
    deliver("online_status", {{"data", QJsonObject{{" 42", false}, {"", true}, {"7", 1}}}});
    deliver("user_status", {{"user_id", "42"}, {"is_online", "true"}});
    // A tracked hint does not override a presence the server has already reported.
    presence.track("42", true);
    EXPECT_TRUE(presence.find("42") == left);
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(PresenceTest, AsksOnceForEachUserAndAgainAfterAReconnect)
{
    // Trimmed, without the empty one and without repeats, the three ids come down to one. After a
    // reconnect a single frame asks for all tracked users again, in no fixed order.
    userPresenceProvider().trackMany({" 42", "42", ""});
    ASSERT_EVENTUALLY(server.frames("online"), SizeIs(1));
    userPresenceProvider().track("7");
    ASSERT_EVENTUALLY(server.frames("online"), SizeIs(2));
    reconnect();
    ASSERT_EVENTUALLY(server.frames("online"), SizeIs(3));
    const auto asked = [&](int frame) {
        return Json(server.frames("online").at(frame))["data"]["user_ids"].strings();
    };
    EXPECT_THAT(asked(0), ElementsAre("42"));
    EXPECT_THAT(asked(2), UnorderedElementsAre("42", "7"));
}

} // namespace
} // namespace jorvex
