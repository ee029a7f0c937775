/*
 * Drives a client signed in as alice through another user's profile page and the pages reached
 * from it, against a development server whose state the tests read and change directly. The usual
 * path is to arrange users, messages and remarks on the server, sign in, open the profile by its
 * address, then click through it and check both what is shown and what the server holds. Faults
 * and withheld events have to be in place before the step they should affect. Polling checks cover
 * changes that arrive some time after a click, and a negative check mostly follows a wait for the
 * page it concerns.
 */
#include "core/services/storage/Repositories.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/contacts/book/ContactListNotifier.h"
#include "support/e2ee/EncryptingActor.h"
#include "support/journey/Journey.h"
#include "support/media/MediaTest.h"
#include "support/sound/FakeAudio.h"
#include "tools/devserver/Uploads.h"
#include "tools/devserver/model/Contacts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrlQuery>

namespace jorvex {
namespace {

class Profile : public Journey {
protected:
    // Makes alice a contact of bob and of carol before each test body runs. A member's default
    // initializer runs before the constructor's body, so bobsChat is already set when the
    // friendships are made.
    Profile()
    {
        auto& contacts = server.backend().state<devserver::Contacts>();
        contacts.befriend(server.userId("alice"), server.userId("bob"));
        contacts.befriend(server.userId("alice"), server.userId("carol"));
    }

    // Puts the user's id in the path and the username in the name parameter, then waits for the
    // details row. No chat id is passed, so the page has to find the private chat itself; tests
    // that need a chat id or a source group push their own address.
    void openProfile(const QString& username)
    {
        router().push(makeAddress({"user", server.userId(username)}, {{"name", username}}));
        item("UserProfilePage > Contact details");
    }

    QString bobsChat = server.as("bob").chatWith("alice");
};

TEST_F(Profile, ARemarkReachesTheProfileAndTheInboxAndOutlastsARename)
{
    const auto bob = server.as("bob");
    bob.sendText(bobsChat, "Hello there");
    signIn("alice");
    item("Hello there");
    openProfile("bob");
    screenshots("profile-card");

    click("contactDetails");
    screenshots("profile-details");
    // Escape has to close the details alone: the next line expects the profile page to be there
    // still.
    press(Qt::Key_Escape);
    item("UserProfilePage > Contact details");
    click("contactDetails");
    // The field takes 30 characters and no more.
    click("remarkRow");
    type(QString(31, 'x'));
    click("Save");
    item("Remark saved");
    // Reads the server's book afresh on each call, so it can be polled as well as compared once.
    const auto remark = [&] {
        return server.backend().state<devserver::Contacts>().remark(server.userId("alice"),
                                                                    server.userId("bob"));
    };
    EXPECT_EQ(remark(), QString(30, 'x'));
    click("remarkRow");
    // Selects the old remark so that typing replaces it. Without this the 30 characters already
    // there would leave no room for the new text.
    press(Qt::Key_A, Qt::ControlModifier);
    type("Bobby B");
    click("Save");
    // Polled, unlike the first check, because no notice is waited for after this second save.
    EXPECT_EVENTUALLY(remark(), "Bobby B");
    click("profileBack");
    EXPECT_EQ(textOf("profileName"), "Bobby B");
    item("Nickname: Bob");
    // Yields an empty string while the inbox has no such row, as may be the case just after a
    // restart, so polling goes on instead of dereferencing null.
    const auto rowName = [&] {
        const auto row = chatListProvider().find(bobsChat);
        return row ? row->name : QString();
    };
    EXPECT_EVENTUALLY(rowName(), "Bobby B");

    // Changes the public nickname only. The nickname line must follow it, while the profile's
    // heading and the inbox row keep alice's remark, even after the restart.
    accepted(bob.put("/user/me", {{"nickname", "Robert"}}));
    item("Nickname: Robert");
    EXPECT_EQ(textOf("profileName"), "Bobby B");
    restartClient();
    EXPECT_EVENTUALLY(rowName(), "Bobby B");
}

TEST_F(Profile, ASharedCardIsSealedAndCarriesTheNicknameNotTheRemark)
{
    // Set before carol's actor is made and before alice signs in, so both start under the strict
    // mode.
    server.setSetting("message_crypto_mode", "strict");
    const EncryptingActor carol(server, "carol");
    // The outer key is the user who keeps the book, the inner key the contact, and the value is
    // the remark. Written before sign-in, it is there when the client first reads its contacts.
    server.backend().state<devserver::Contacts>().books[server.userId("alice")][server.userId("bob")] =
        "Bobby";
    signIn("alice");
    // Waits until alice's client has sent a device key at least once; the card is shared only
    // after that.
    ASSERT_EVENTUALLY(server.requestCount("PUT /user/e2ee/device-key"), Gt(0));
    openProfile("bob");
    EXPECT_EQ(textOf("profileName"), "Bobby");

    click("profileMore");
    click("Share Contact");
    // The chooser closes by its button too.
    click("Send Card to Friend");
    click("friendSelectorClose");
    waitUntilGone("friend_Carol");
    click("profileMore");
    click("Share Contact");
    click("Send Card to Friend");
    click("friend_Carol");
    item("Bobby's card sent to Carol");

    const auto chatId = carol.chatWith("alice");
    const auto& stored = server.chat(chatId).messages.back();
    // The server's copy must have no plain content, only the sealed part. What the card says can
    // therefore be checked only through carol, who reads the body below.
    EXPECT_TRUE(stored.content.isEmpty());
    EXPECT_FALSE(stored.e2ee.isEmpty());
    const auto bodies = carol.bodiesSeen(chatId);
    // An assertion and not an expectation, since the next line indexes the first body and must not
    // run on an empty list.
    ASSERT_EQ(bodies.size(), 1);
    const auto card = bodies[0].content["contact"].toObject();
    EXPECT_EQ(card["nickname"], "Bob");
    // Going through a variant gives the same string whether the id is a JSON number or a JSON
    // string.
    EXPECT_EQ(card["user_id"].toVariant().toString(), QString::number(server.user("bob").id));

    // The copied text, like the card, carries the public name.
    click("profileMore");
    click("Share Contact");
    click("Copy Contact Info");
    item("Contact info copied");
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Bob\nJorvex ID 100002\nUsername @bob\nAsk me about bread.");
}

TEST_F(Profile, ClearedHistoryStaysGoneOfflineAndFromSearch)
{
    const auto bob = server.as("bob");
    bob.sendText(bobsChat, "Secret plans");
    signIn("alice");
    openChat("Bob");
    item("ChatDetailPage > Secret plans");
    // An empty selection closes the conversation, so the message on show is gone before the
    // history is cleared from the profile.
    desktopSelectionProvider().openChat({});
    waitUntilGone("ChatDetailPage > Secret plans");

    openProfile("bob");
    click("profileMore");
    click("Chat settings");
    item("Photos & Videos");
    screenshots("profile-chat-settings");
    click("muteSwitch");
    item("Muted");
    EXPECT_EVENTUALLY(server.chat(bobsChat).member(server.userId("alice")).notificationsOff, true);
    click("profileBack");

    // The page removes the stored rows itself, and not only when the server's event comes.
    server.backend().withholdEvents("chat_history_cleared");
    click("profileMore");
    click("Clear Chat History");
    click("Clear for me only");
    item("Chat history cleared");
    // Looks in the client's own message store. With the server's event withheld, an empty result
    // can only come from the page's own removal.
    EXPECT_TRUE(await(messageRepositoryProvider().search("Secret", {bobsChat})).messages.isEmpty());
    EXPECT_THAT(server.eventsFor("alice", "chat_history_cleared"), SizeIs(1));

    // Offline before the restart, so the new client can show only what it had stored; a row left
    // behind would come back here.
    server.goOffline();
    restartClient();
    openChat("Bob");
    // The page must be up before the next check, which would otherwise pass merely because nothing
    // had been drawn yet.
    item("ChatDetailPage");
    EXPECT_FALSE(shows("ChatDetailPage > Secret plans"));
    EXPECT_TRUE(await(messageRepositoryProvider().search("Secret", {bobsChat})).messages.isEmpty());
}

TEST_F(Profile, BlockingIsShownAndStopsCallsAndTheServerRefusesTheBlockedSender)
{
    signIn("alice");
    openProfile("bob");
    item("call");
    click("profileMore");
    click("Block User");
    // The menu entry and the button that confirms it share one label; the prefix picks the one in
    // the action sheet.
    click("MobileActionSheet > Block User");
    item("Blocked");
    item("Calls are unavailable for a blocked contact");
    EXPECT_FALSE(item("call").isEnabled());
    // Sent straight to the server as bob, so the refusal is shown to come from the server and not
    // from a disabled button in a client.
    const auto refused = server.as("bob").post(
        "/message/send", {{"chat_id", bobsChat}, {"content", QJsonObject{{"text", "hi"}}}});
    EXPECT_EQ(refused.message(), "对方已将你加入黑名单，无法发送消息");

    click("profileMore");
    click("Unblock User");
    click("Unblock");
    item("Unblocked");
    EXPECT_TRUE(item("call").isEnabled());
}

TEST_F(Profile, AnOfflineUsersProfileSaysSoBeforeAnyPresenceAnswer)
{
    // Until a presence answer comes, the profile's own word is all there is.
    server.backend().withholdEvents("online_status");
    // Sign-in comes after the withholding, since a presence event delivered earlier would already
    // have settled the status.
    signIn("alice");
    openProfile("bob");
    click("contactDetails");
    EXPECT_EQ(item("profileStatus").property("value").toString(), "offline");
    screenshots("profile-offline");
}

TEST_F(Profile, SearchAndCommonGroupsLeadToTheirConversations)
{
    const auto bob = server.as("bob");
    bob.sendText(bobsChat, "The key is under the mat");
    bob.sendText(bobsChat, "Something else");
    const auto group = bob.createGroup("Hikers", {"alice"});
    // The ampersand tests the escaping of addresses. Unescaped, a query with name=Bob & Co would
    // split at the sign and leave only the part before it as the name.
    server.user("bob").nickname = "Bob & Co";
    signIn("alice");
    item("Something else");
    openProfile("bob");

    click("profileMore");
    click("Search Messages");
    item("Search in your chat with Bob & Co");
    item("Enter keywords to search messages");
    screenshots("profile-message-search-empty");
    const auto searchPath = "GET /chat/" + bobsChat + "/search";
    const auto searches = [&] { return server.requestCount(searchPath); };
    // Blanks alone count as no query: the prompt stays and no request reaches the server.
    fill("messageQuery", "   ");
    item("Enter keywords to search messages");
    EXPECT_EQ(searches(), 0);

    // It searches as the conversation's own search does: only the answer to the latest text counts, and a
    // hit names its sender as the user named them.
    server.backend().state<devserver::Contacts>().books[server.userId("alice")][server.userId("bob")] =
        "Bobby";
    // The book was changed behind the client's back, so the client must read its contacts again
    // before a hit can carry the remark.
    contactListProvider().refresh();
    EXPECT_EVENTUALLY(contactListProvider().remarkOf(server.userId("bob")), "Bobby");
    // Both messages contain "e", but only one contains "key". The hit for "key" is expected while
    // the search for "e" is still held; if the late answer were then taken, "Something else" would
    // appear among the hits.
    server.faults().hold(searchPath);
    fill("messageQuery", "e");
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    fill("messageQuery", "key");
    item("messageHits > The key is under the mat");
    server.faults().release();
    EXPECT_EVENTUALLY(server.faults().heldCount(), 0);
    item("messageHits > Bobby");
    EXPECT_FALSE(shows("messageHits > Something else"));
    screenshots("profile-message-search");

    // A failed search says so, and can be tried again.
    server.faults().failWith(searchPath, 403, devserver::Faults::always);
    fill("messageQuery", "mat");
    item("Load failed");
    // The failure was set to last, so it must be lifted before Retry, or the second attempt would
    // fail as well.
    server.faults().clear();
    click("Retry");
    item("messageHits > The key is under the mat");
    click("Clear");
    item("Enter keywords to search messages");

    fill("messageQuery", "key");
    click("messageHits > The key is under the mat");
    EXPECT_EVENTUALLY(router().navigator()->topLocation().contains(bobsChat), true);
    const QUrlQuery opened(QUrl(router().navigator()->topLocation()));
    EXPECT_EQ(opened.queryItemValue("name", QUrl::FullyDecoded), "Bob & Co");
    EXPECT_EQ(opened.queryItemValue("type"), "private");
    EXPECT_FALSE(opened.queryItemValue("messageId").isEmpty());
    item("ChatDetailPage > The key is under the mat");
    // The conversation lies above the search, which keeps its hits.
    auto& navigator = *router().navigator();
    // Closes the top page only. Popping to the root would take away the search page below, whose
    // hits are checked next.
    navigator.close(*navigator.top(), {});
    item("messageHits > The key is under the mat");

    openProfile("bob");
    click("contactDetails");
    click("commonGroups");
    click("CommonGroupsPage > Hikers");
    EXPECT_EVENTUALLY(router().navigator()->topLocation().contains(group), true);
    item("ChatDetailPage > Hikers");
}

TEST_F(Profile, TheMediaListsTheAvatarAndAFriendRequest)
{
    const auto bob = server.as("bob");
    bob.sendText(bobsChat, "Look at https://example.org/a and https://example.org/b");
    // Carol is no contact of hers here.
    auto& books = server.backend().state<devserver::Contacts>().books;
    // A friendship stands in the books of both users, so both entries go.
    books[server.userId("alice")].remove(server.userId("carol"));
    books[server.userId("carol")].remove(server.userId("alice"));
    books[server.userId("alice")][server.userId("bob")] = "Bobby";
    signIn("alice");
    item("Look at https://example.org/a and https://example.org/b");
    openProfile("bob");
    click("profileMore");
    click("Chat settings");
    click("Shared Links");
    // One message with two links gives two rows.
    item("MediaListPage > https://example.org/a");
    item("MediaListPage > https://example.org/b");
    // A row names its sender as the user named them.
    item("MediaListPage > Bobby · *");
    screenshots("profile-links");
    // The page's title follows the language as its rows do.
    setLanguage(AppLanguage::zhCN);
    item("MediaListPage > 共享链接");
    // Back to English, because the labels looked up from here on are the English ones.
    setLanguage(AppLanguage::en);
    item("MediaListPage > Shared Links");
    router().navigator()->popToRoot();

    openProfile("bob");
    click("Avatar");
    item("AvatarFullScreen");
    press(Qt::Key_Escape);
    waitUntilGone("AvatarFullScreen");

    router().push(makeAddress({"user", server.userId("carol")}, {{"name", "Carol"}}));
    click("addFriend");
    type("Hi, it's Alice");
    click("Send");
    item("Friend request sent");
}

TEST_F(Profile, ALinkSentJustAfterTheListWasReadShowsWhenTheListIsOpenedAgain)
{
    server.as("bob").sendText(bobsChat, "Look at https://example.org/a");
    signIn("alice");
    openChat("Bob");
    item("Look at https://example.org/a");
    // All that follows falls within a moment of the list's first read.
    Clock::freeze();
    const auto openLinks = [&] {
        openProfile("bob");
        click("profileMore");
        click("Chat settings");
        click("Shared Links");
    };
    openLinks();
    item("MediaListPage > https://example.org/a");
    // Uncovers the conversation opened at the start, where the next message is sent, and makes the
    // second visit open a new list.
    router().navigator()->popToRoot();

    send("And https://example.org/c");
    // Its answer is in: the change is over before the list is read again.
    ASSERT_EVENTUALLY(shows("status-sent") || shows("status-delivered"), true);
    openLinks();
    item("MediaListPage > https://example.org/c");
    item("MediaListPage > https://example.org/a");
    EXPECT_FALSE(shows("MediaListPage > Request was cancelled."));
}

TEST_F(Profile, AVoiceMessagePlaysInTheListAndItsOwnRowSwitchesTheOutput)
{
    auto& audio = FakeAudio::install();
    const auto bob = server.as("bob");
    const auto sound = contentOf(":/assets/demo/voice.m4a");
    // The first element names the pair type, from which the braces of the second take theirs.
    // Durations are in milliseconds.
    for (const auto& [name, duration] : {std::pair{"a.m4a", 4900}, {"b.m4a", 7200}}) {
        const QJsonObject voice{{"url", devserver::storeUpload(server.backend(), "voices", name, sound)},
                                {"duration", duration}};
        bob.sendText(bobsChat, {},
                     {{"type", int(WireType::voice)}, {"content", QJsonObject{{"voice", voice}}}});
    }
    signIn("alice");
    // The profile finds the private chat in the inbox.
    ASSERT_EVENTUALLY(std::ranges::any_of(chatListProvider().allChats(),
                                          [&](const auto& chat) { return chat->id == bobsChat; }),
                      true);
    openProfile("bob");
    click("profileMore");
    click("Chat settings");
    click("Voice Messages");
    // Seconds are cut off, not rounded: 4900 ms reads 0:04 and 7200 ms reads 0:07.
    const QString first = "MediaListPage > Voice Message 0:04";
    const QString second = "MediaListPage > Voice Message 0:07";

    // While nothing plays, any row switches the output that the next message will use.
    click(second + " > Switch to earpiece");
    item("Switched to earpiece.");
    // The output is shared by the rows: switched on the second, it shows on the first too.
    item(first + " > Switch to speaker");
    click(first + " > Switch to speaker");
    item("Switched to speaker.");

    // Only one request fails, so the first tap reports the failure and the same tap repeated plays
    // the message.
    server.faults().failWith("GET /uploads/voices/*", 404, 1);
    click(first + " > Play voice message");
    item("Playback failed");
    click(first + " > Play voice message");
    item(first + " > Stop");
    ASSERT_THAT(audio.playing, SizeIs(1));

    // While the first message plays, the button on another row changes nothing and only points to
    // the playing one; the first row still offers the earpiece afterwards.
    click(second + " > Switch to earpiece");
    item("Use the route button on the playing message.");
    EXPECT_TRUE(shows(first + " > Switch to earpiece"));
    click(first + " > Switch to earpiece");
    item("Switched to earpiece.");
    item(second + " > Switch to speaker");
    EXPECT_THAT(audio.playing, SizeIs(1));
    screenshots("profile-voice-playing");

    // Playing the other message takes over; tapping the playing one stops it.
    click(second + " > Play voice message");
    item(second + " > Stop");
    EXPECT_TRUE(shows(first + " > Play voice message"));
    click(second + " > Stop");
    item(second + " > Play voice message");
    EXPECT_EVENTUALLY(audio.playing, IsEmpty());

    // Leaving the list silences it.
    click(first + " > Play voice message");
    item(first + " > Stop");
    router().navigator()->popToRoot();
    EXPECT_EVENTUALLY(audio.playing, IsEmpty());
}

TEST_F(Profile, TheSenderAvatarOpensTheProfileAndSendMessageReturnsToTheChat)
{
    server.as("bob").sendText(bobsChat, "Ping");
    signIn("alice");
    openChat("Bob");
    item("ChatDetailPage > Ping");
    click("senderAvatar");
    item("UserProfilePage > Contact details");
    click("sendMessage");
    waitUntilGone("UserProfilePage");
    EXPECT_EQ(desktopSelectionProvider().chat().conversationId, bobsChat);
}

TEST_F(Profile, AProfileOpenedBeforeTheInboxHasLoadedFindsItsChatOnceTheInboxComes)
{
    // Held before sign-in so that the first inbox request is caught. The profile then opens with
    // no chat to be found, and its chat settings can work only once the release lets the inbox in.
    server.faults().hold("GET /chat/list");
    signIn("alice");
    openProfile("bob");
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    server.faults().release();
    click("profileMore");
    click("Chat settings");
    item("Photos & Videos");
}

TEST_F(Profile, AChatOutsideTheInboxOffersNoMuteSwitchUntilItsStateIsKnown)
{
    server.chat(bobsChat).member(server.userId("alice")).notificationsOff = true;
    // Hidden keeps the chat out of the inbox, so the client does not learn that it is muted. The
    // address below has to name the chat for the same reason.
    server.chat(bobsChat).member(server.userId("alice")).hidden = true;
    signIn("alice");
    router().push(makeAddress({"user", server.userId("bob")}, {{"name", "Bob"}, {"chat_id", bobsChat}}));
    click("profileMore");
    click("Chat settings");
    item("Photos & Videos");
    EXPECT_FALSE(shows("muteSwitch"));
    // Opening the settings must not write a guessed state back: the server still has the chat
    // muted.
    EXPECT_TRUE(server.chat(bobsChat).member(server.userId("alice")).notificationsOff);
}

TEST_F(Profile, AGroupThatProtectsItsMembersKeepsTheirProfiles)
{
    const auto group = server.as("bob").createGroup("Quiet", {"alice", "carol"});
    server.chat(group).memberProtection = true;
    signIn("alice");
    // The source group tells the page where the profile was opened from. Carol is alice's contact
    // through the fixture, yet the group's protection still applies.
    router().push(
        makeAddress({"user", server.userId("carol")}, {{"name", "Carol"}, {"source_group_id", group}}));
    item("Member profiles are unavailable in this group");
    EXPECT_FALSE(shows("UserProfilePage > Contact details"));
}

TEST_F(Profile, UnusualNamesDrawAndTheOwnProfileOffersEditing)
{
    auto& bob = server.user("bob");
    // An empty nickname falls back to the username, and so does one made only of combining
    // accents, which have no letter to sit on. The very long one tests that an oversized name
    // still draws.
    const struct {
        QString nickname;
        QString shown;
    } cases[] = {
        {"", "bob"},
        {QString(10000, QChar(0x4E00)), QString(200, QChar(0x4E00))},
        {QString(40, QChar(0x0301)), "bob"},
    };
    signIn("alice");
    for (const auto& [nickname, shown] : cases) {
        // Names the failing case in the output, cut to three characters so that the
        // 10000-character nickname does not flood it.
        SCOPED_TRACE(nickname.left(3).toStdString());
        bob.nickname = nickname;
        openProfile("bob");
        if (!shown.isEmpty())
            EXPECT_TRUE(textOf("profileName").startsWith(shown.left(20)));
        EXPECT_FALSE(textOf("profileName").isEmpty());
        // Leaves the page so that the next round opens a new one with the changed nickname.
        router().navigator()->popToRoot();
    }
    router().push(makeAddress({"user", server.userId("alice")}));
    item("Edit Profile");
    EXPECT_FALSE(shows("profileMore"));
}

} // namespace
} // namespace jorvex
