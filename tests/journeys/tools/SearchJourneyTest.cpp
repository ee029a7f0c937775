#include "core/services/storage/Repositories.h"
#include "support/journey/Journey.h"
#include "tools/devserver/model/Contacts.h"

namespace jorvex {
namespace {

class GlobalSearch : public Journey {
protected:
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
    for (int number = 0; number < 40; ++number)
        server.as("bob").sendText(bobChat, "earlier " + QString::number(number));
    signIn("alice");
    item("chatRow > Bob");
    server.as("bob").sendText(bobChat, "这个周末有空吗？");
    for (int number = 0; number < 300; ++number)
        server.as("bob").sendText(bobChat, "later " + QString::number(number));
    item("chatRow > later 299");

    click("inbox-search-box");
    type("周末");
    item("globalSearchResults > 周末爬山");
    item("globalSearchResults > Chat History");
    EXPECT_TRUE(texts("globalSearchResults").join(' ').contains("这个"))
        << texts("globalSearchResults").join('|').toStdString();
    screenshots("global-search");

    click("globalSearchExcerpt");
    // The message lies far beyond the page that the conversation loads; it is fetched and centred.
    const auto message = rectOf("这个周末有空吗？");
    const auto pane = rectOf("conversationPane");
    EXPECT_NEAR(message.center().y(), pane.center().y(), pane.height() / 4);
    screenshots("global-search-hit");

    // Contacts are found by their name's spelling too.
    click("inbox-search-box");
    type("bo");
    item("globalSearchResults > Contacts");
    click("globalSearchResults > Bob");
    item("Send message");
}

TEST_F(GlobalSearch, AMessageRevokedAfterItWasIndexedIsNoLongerFound)
{
    signIn("alice");
    item("chatRow > Bob");
    const auto said = server.as("bob").sendText(bobChat, "see you this weekend");
    server.as("bob").sendText(bobChat, "and after");
    item("chatRow > and after");
    click("inbox-search-box");
    type("weekend");
    item("globalSearchResults > Chat History");

    accepted(server.as("bob").post("/message/revoke", {{"chat_id", bobChat}, {"msg_id", said["msg_id"]}}));
    // Once the revocation is stored, searching again no longer finds the message.
    EXPECT_EVENTUALLY(await(messageRepositoryProvider().search("weekend", {bobChat})).messages, IsEmpty());
    click("globalSearchField");
    press(Qt::Key_Backspace);
    type("d");
    item("globalSearchNoResults");
}

TEST_F(GlobalSearch, AQueryOfSpacesOrOfNothingThatMatchesSaysSo)
{
    signIn("alice");
    click("inbox-search-box");
    type("   ");
    EXPECT_FALSE(shows("globalSearchNoResults"));
    type("%_'\"");
    item("globalSearchNoResults");
}

} // namespace
} // namespace jorvex
