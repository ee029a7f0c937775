/*
 * Checks global search from the typed query to the opened result, against a test server and the
 * client's own message repository. Messages reach that repository either through the signed-in
 * client or by a direct write with putAll, and the tests wait for an inbox row or a repository hit
 * before they rely on them. Several tests then change something under a standing query, such as
 * the inbox, the language or a revoked message, and check what the results pane shows meanwhile
 * and afterwards.
 */
#include "core/services/storage/Repositories.h"
#include "domain/chat/search/ChatHistorySearch.h"
#include "support/journey/Journey.h"
#include "tools/devserver/model/Contacts.h"

#include <QScopeGuard>
#include <QSemaphore>

namespace jorvex {
namespace {

class GlobalSearch : public Journey {
protected:
    // The two chats below are member initializers, so they exist before this body runs and sends
    // into one of them. All of it happens before a test signs in, which means alice's first inbox
    // already holds both chats.
    GlobalSearch()
    {
        server.backend().state<devserver::Contacts>().befriend(server.userId("alice"), server.userId("bob"));
        server.as("bob").sendText(bobChat, "hello");
    }

    const QString bobChat = server.as("bob").chatWith("alice");
    const QString group = server.as("bob").createGroup("周末爬山", {"alice", "bob"});
};

TEST_F(GlobalSearch, FindsChatsContactsAndMessagesAndOpensAHitAtItsMessage)
{
    // Neither Bob's name nor his chat title contains 周末, so the bio is what lets the query below
    // list him under Contacts.
    accepted(server.as("bob").put("/user/me", {{"bio", "周末常去爬山"}}));
    for (int number = 0; number < 40; ++number)
        server.as("bob").sendText(bobChat, "earlier " + QString::number(number));
    signIn("alice");
    item("chatRow > Bob");
    server.as("bob").sendText(bobChat, "这个周末有空吗？");
    for (int number = 0; number < 300; ++number)
        server.as("bob").sendText(bobChat, "later " + QString::number(number));
    // Waits for the last of the 300 messages to reach the inbox, so that the search does not start
    // while the client is still catching up.
    item("chatRow > later 299");

    click("inbox-search-box");
    type("周末");
    // The group by its name, Bob by what he says of himself, and the message by its text.
    item("globalSearchResults > 周末爬山");
    item("globalSearchResults > Contacts");
    item("globalSearchResults > Bob");
    item("globalSearchResults > Chat History");
    // 这个 occurs in Bob's message but not in the group's name or his bio, so finding it shows that
    // the message itself was hit.
    EXPECT_TRUE(texts("globalSearchResults").join(' ').contains("这个"))
        << texts("globalSearchResults").join('|').toStdString();
    screenshots("global-search");

    click("globalSearchExcerpt");
    // The message lies far beyond the page that the conversation loads; it is fetched and centred.
    const auto message = rectOf("这个周末有空吗？");
    const auto pane = rectOf("conversationPane");
    // The tolerance is a quarter of the pane's height either way: in a pane 600 high the message's
    // centre may lie up to 150 from the middle.
    EXPECT_NEAR(message.center().y(), pane.center().y(), pane.height() / 4);
    screenshots("global-search-hit");

    // Contacts are found by their name's spelling too.
    click("inbox-search-box");
    type("bo");
    item("globalSearchResults > Contacts");
    click("globalSearchResults > Bob");
    item("Send message");
}

TEST_F(GlobalSearch, AContactFoundOnTheSearchPageOpensAsAPageOfItsOwnWithItsName)
{
    signIn("alice");
    router().push("/search");
    click("globalSearchField");
    type("bo");
    click("globalSearchResults > Bob");
    const auto profile = "/user/" + server.userId("bob") + "?name=Bob";
    // Compares just the beginning, which leaves room for further query parameters after the name.
    EXPECT_EVENTUALLY(router().location().toStdString(), StartsWith(profile.toStdString()));
    item("Send message");
}

TEST_F(GlobalSearch, AMessageRevokedAfterItWasIndexedIsNoLongerFound)
{
    signIn("alice");
    item("chatRow > Bob");
    const auto said = server.as("bob").sendText(bobChat, "see you this weekend");
    server.as("bob").sendText(bobChat, "and after");
    // The later message reaching the row tells that the client has received what Bob sent, before
    // the search for the earlier one begins.
    item("chatRow > and after");
    click("inbox-search-box");
    type("weekend");
    item("globalSearchResults > Chat History");

    accepted(server.as("bob").post("/message/revoke", {{"chat_id", bobChat}, {"msg_id", said["msg_id"]}}));
    // Once the revocation is stored, searching again no longer finds the message.
    EXPECT_EVENTUALLY(await(messageRepositoryProvider().search("weekend", {bobChat})).messages, IsEmpty());
    click("globalSearchField");
    // Removing and retyping the last letter takes the query from "weekend" to "weeken" and back,
    // which makes the pane search anew for the same word.
    press(Qt::Key_Backspace);
    type("d");
    item("globalSearchNoResults");
}

TEST_F(GlobalSearch, AWordBehindManySystemLinesAndCallsIsFoundAtOnce)
{
    signIn("alice");
    item("chatRow > Bob");
    // The only message that holds the word, and 1,400 system lines and call records after it.
    QList<MessageModel> history{{.id = "word",
                                 .chatId = bobChat,
                                 .status = MsgStatus::read,
                                 .content = "a zebracorn, at last",
                                 .createdAt = QDateTime::fromSecsSinceEpoch(1'600'000'000)}};
    // Each record is one second younger than the one before, so the word is the oldest of 1,401
    // messages. Odd numbers become calls and even ones system lines, 700 of each; a search that
    // stopped after a batch of recent records would miss the word.
    for (int number = 1; number <= 1400; ++number) {
        history.append({.id = "line-" + QString::number(number),
                        .chatId = bobChat,
                        .type = number % 2 ? MsgType::call : MsgType::system,
                        .status = MsgStatus::read,
                        .content = number % 2 ? "voice 00:10" : "Bob joined the group",
                        .createdAt = QDateTime::fromSecsSinceEpoch(1'600'000'000 + number)});
    }
    await(messageRepositoryProvider().putAll(history));

    click("inbox-search-box");
    type("zebracorn");
    item("globalSearchResults > Chat History");
    EXPECT_EVENTUALLY(texts("globalSearchResults").join(' ').contains("zebracorn"), true);
    EXPECT_FALSE(shows("globalSearchNoResults"));
    screenshots("global-search-behind-system-lines");
}

TEST_F(GlobalSearch, AWordOfAChatNeverOpenedHereShowsTheEmptyState)
{
    server.as("bob").sendText(group, "the zebracorn is only on the server");
    signIn("alice");
    // With the group's row present, an empty result cannot be put down to an inbox that has not
    // arrived yet.
    item("chatRow > 周末爬山");
    click("inbox-search-box");
    type("zebracorn");
    item("globalSearchNoResults");
    screenshots("global-search-nothing-found");
}

TEST_F(GlobalSearch, ANewUsersSearchKeepsItsEmptyStateWhileTheInboxArrivesAndChanges)
{
    server.as("bob").sendText(group, "the zebracorn is only on the server");
    // Keeps the chat list back until the release below, so the first search runs before the inbox
    // has any chats.
    server.faults().hold("GET /chat/list");
    signIn("alice");
    click("inbox-search-box");
    type("zebracorn");
    auto& nothing = item("globalSearchNoResults");
    // Each change of the inbox searches the history again; the pane must not go blank meanwhile.
    bool blanked = false;
    // The watch ends with the test, before the window takes the pane down.
    QObject watch;
    // The flag latches: a single moment of invisibility sets it for good, even if the item is
    // visible again by the time of the final check.
    QObject::connect(&nothing, &QQuickItem::visibleChanged, &watch, [&] { blanked |= !nothing.isVisible(); });

    server.faults().release();
    item("chatRow > 周末爬山");
    server.as("bob").sendText(bobChat, "are you coming?");
    item("chatRow > are you coming?");
    item("globalSearchNoResults");
    EXPECT_FALSE(blanked);
    EXPECT_FALSE(shows("globalSearchResults > Chat History"));
}

TEST_F(GlobalSearch, AFoundMessageStaysListedWhileTheInboxChanges)
{
    signIn("alice");
    openChat("Bob");
    // The message must be in the local repository before the query is typed, because this test is
    // about a hit that stays, not one that arrives late.
    ASSERT_EVENTUALLY(await(messageRepositoryProvider().search("hello", {bobChat})).messages, Not(IsEmpty()));
    click("inbox-search-box");
    type("hello");
    auto& hit = item("globalSearchResults > Chat History");
    bool blinked = false;
    // The watch ends with the test, before the window takes the section down.
    QObject watch;
    // A section that is torn down and rebuilt would look the same to a later lookup by name, so
    // the destruction of this very item counts as a blink too.
    QObject::connect(&hit, &QObject::destroyed, &watch, [&] { blinked = true; });
    QObject::connect(&hit, &QQuickItem::visibleChanged, &watch, [&] { blinked |= !hit.isVisible(); });

    server.as("bob").sendText(group, "see you at the top");
    item("chatRow > Bob: see you at the top");
    item("globalSearchResults > Chat History");
    EXPECT_FALSE(blinked);
}

TEST_F(GlobalSearch, ASearchThatTakesAWhileSaysSoUntilItFindsNothing)
{
    signIn("alice");
    openChat("Bob");
    ASSERT_EVENTUALLY(await(messageRepositoryProvider().search("hello", {bobChat})).messages, Not(IsEmpty()));
    // The id names a stored message for the update below to work on while it blocks the store.
    const auto hello = await(messageRepositoryProvider().search("hello", {bobChat})).messages.first().id;
    click("inbox-search-box");
    Clock::freeze();
    // The store is busy with other work until the gate opens, and the search waits for it.
    QSemaphore gate;
    // A failing check must not leave the store's thread waiting.
    const auto opens = qScopeGuard([&] { gate.release(); });
    const auto busy =
        messageRepositoryProvider().update(hello, [gate = &gate](MessageModel&) { gate->acquire(); });
    type("zebracorn");
    EXPECT_FALSE(shows("globalSearchSearching"));
    // The clock is frozen, so the notice cannot appear by itself; moving the time on by one second
    // is what makes it due.
    Clock::advance(1s);
    EXPECT_EVENTUALLY(shows("globalSearchSearching"), true);
    EXPECT_FALSE(shows("globalSearchNoResults"));

    gate.release();
    // The update's callback uses the gate, so it has to finish before the gate goes out of scope.
    await(busy);
    item("globalSearchNoResults");
    EXPECT_FALSE(shows("globalSearchSearching"));
}

TEST_F(GlobalSearch, AChangeOfLanguageSearchesTheHistoryAgainUnderTheNewWords)
{
    setLanguage(AppLanguage::en);
    signIn("alice");
    item("chatRow > Bob");
    // The stored content, "voice 00:10", does not contain "call". A hit for that query must
    // therefore come from the label shown in the reader's language, "Voice Call".
    await(messageRepositoryProvider().putAll({{.id = "call-1",
                                               .chatId = bobChat,
                                               .type = MsgType::call,
                                               .status = MsgStatus::read,
                                               .content = "voice 00:10",
                                               .createdAt = QDateTime::currentDateTime()}}));

    click("inbox-search-box");
    type("call");
    item("globalSearchResults > Chat History");
    item("globalSearchResults > Voice Call");
    // In Chinese the record is a 语音通话, which the query no longer finds.
    setLanguage(AppLanguage::zhCN);
    item("globalSearchNoResults");
    EXPECT_FALSE(shows("globalSearchResults > Voice Call"));
}

TEST_F(GlobalSearch, AQueryOfSpacesOrOfNothingThatMatchesSaysSo)
{
    signIn("alice");
    click("inbox-search-box");
    type("   ");
    EXPECT_FALSE(shows("globalSearchNoResults"));
    // The characters are added after the spaces already in the field. In SQL, % and _ are LIKE
    // wildcards and the quotes delimit strings, so the query finds nothing only if they are taken
    // literally.
    type("%_'\"");
    item("globalSearchNoResults");
}

} // namespace
} // namespace jorvex
