/*
 * Walks the information pages of groups and channels through the interface and checks them against
 * the development server's own state. Chats are mostly prepared on the server under other users'
 * names before somebody signs in, so the client loads them with its first data. A page is then
 * reached through the chat header or by pushing its address on the router, and clicks and typing
 * do the rest. Results are read from the screen, the router, the clipboard and the server. Faults
 * have to be scripted before the click that sends the request they concern.
 */
#include "core/network/ApiClient.h"
#include "support/journey/Journey.h"

#include <QClipboard>
#include <QGuiApplication>

namespace jorvex {
namespace {

class RoomProfile : public Journey {};

} // namespace

TEST_F(RoomProfile, TheGroupHeaderOpensTheGroupsInformationWithItsMembersAndOwnSettings)
{
    server.as("bob").createGroup("Hikers", {"alice", "carol"});
    signIn("alice");
    openChat("Hikers");
    click("chatMore");
    item("GroupProfilePage > groupName");
    item("GroupProfilePage > Hikers");
    // The creator owns it.
    item("GroupProfilePage > groupOwner");
    item("GroupProfilePage > groupMute");
    screenshots("group-profile");
    click("groupProfileBack");
    // The back button ends the page by itself; the conversation beneath is not looked at here.
    EXPECT_EVENTUALLY(shows("GroupProfilePage"), testing::IsFalse());
}

TEST_F(RoomProfile, LeavingAGroupFromItsPanelClosesTheConversationAndTakesItFromTheInbox)
{
    // The returned id is the one the server uses in its paths, so it also builds the name of the
    // request counted at the end.
    const auto group = server.as("bob").createGroup("Hikers", {"alice", "carol"});
    signIn("alice");
    openChat("Hikers");
    click("chatMore");
    item("GroupProfilePage > groupName");
    // The leaving action stands far down the page, so the page is scrolled before the click.
    wheel("GroupProfilePage", -20);
    click("groupBottomAction");
    item("You will stop receiving messages from this group after leaving.");
    click("Leave Group");

    EXPECT_EVENTUALLY(shows("GroupProfilePage"), testing::IsFalse());
    EXPECT_EVENTUALLY(shows("conversationPane"), testing::IsFalse());
    // Checked without waiting: by the time the panel and the conversation have gone, the row must
    // have gone too.
    EXPECT_FALSE(shows("inbox > Hikers"));
    EXPECT_EQ(router().location(), "/home");
    // findMember gives null for somebody who is not a member, so this proves that the server
    // really let her go and that the client did not merely hide the group.
    EXPECT_FALSE(server.chat(group).findMember(server.userId("alice")));
    // Exactly one request: a confirmation that sent the leave twice would pass the checks of the
    // screen and fail here.
    EXPECT_EQ(server.requestCount("POST /chat/" + group + "/leave"), 1);
    // It was her only chat: below the utilities the inbox says so in its own words.
    item("inbox > No chats");
    item("inbox > Start a new chat");
    screenshots("group-left");
}

// Runs one closing check over four ways for a group to end: dissolved by its owner, Alice removed,
// Alice leaving elsewhere, and Alice deleting it on the page itself. The first three happen on the
// server while she looks at the profile, so the open page has to react to news from outside.
TEST_F(RoomProfile, AGroupThatIsGoneClosesItsConversationAndPanelWhoeverEndedIt)
{
    // The two makers differ in the owner. Alice is a plain member of Bob's groups, but has to own
    // the last one, because she deletes it through its management page.
    const auto bobs = [&](const QString& name) { return server.as("bob").createGroup(name, {"alice"}); };
    const auto alices = [&](const QString& name) { return server.as("alice").createGroup(name, {"bob"}); };
    // Each row holds the group's name, how it is made, and how it ends. The ending is given the
    // group's id and runs while that group's profile is open.
    const struct {
        QString name;
        std::function<QString(const QString&)> create;
        std::function<void(const QString&)> end;
    } cases[] = {
        {"Hikers", bobs,
         [&](const QString& group) { EXPECT_EQ(server.as("bob").remove("/chat/" + group).code(), 0); }},
        {"Climbers", bobs,
         [&](const QString& group) {
             // A zero code means that the server accepted the request. Checking it here keeps a
             // refused removal from looking like a page that failed to close.
             EXPECT_EQ(
                 server.as("bob").remove("/chat/" + group + "/members/" + server.userId("alice")).code(), 0);
         }},
        // Left on another device.
        {"Walkers", bobs,
         [&](const QString& group) {
             EXPECT_EQ(server.as("alice").post("/chat/" + group + "/leave", {}).code(), 0);
         }},
        {"Runners", alices,
         [&](const QString& group) {
             // Only the answer says so: the page does not wait for the server's event.
             server.faults().answerWith("DELETE /chat/" + group, {});
             // This ending works by clicks, so it depends on the loop below having opened the
             // profile first.
             click("GroupProfilePage > groupManagement");
             wheel("group-editor-list", -20);
             click("deleteGroup");
             item("This group will be permanently deleted and all members will be removed.");
             click("Delete Group");
         }},
    };
    // The ids are collected in the order of the table, so groups[i] belongs to cases[i]. All four
    // groups exist before the sign-in, and one session goes through them in turn.
    QStringList groups;
    for (const auto& [name, create, end] : cases)
        groups.append(create(name));
    signIn("alice");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The assertions are shared by all the cases, so the trace is what tells which group a
        // failure belongs to.
        SCOPED_TRACE(cases[i].name.toStdString());
        openChat(cases[i].name);
        click("chatMore");
        item("GroupProfilePage > groupName");
        // Kept only for the failure message, which then names the address that was open before the
        // group ended.
        const auto before = router().location();

        // QStringList takes a signed index, while the loop counts in std::size_t, hence the
        // conversion.
        cases[i].end(groups[qsizetype(i)]);
        EXPECT_EVENTUALLY(shows("GroupProfilePage"), testing::IsFalse());
        EXPECT_EVENTUALLY(shows("conversationPane"), testing::IsFalse());
        EXPECT_FALSE(shows("composer"));
        EXPECT_EQ(router().location(), "/home") << qPrintable(before);
        EXPECT_TRUE(shows("inbox"));
    }
    // These three ended on the server itself. Runners is not checked, as its deletion got a
    // scripted answer.
    EXPECT_FALSE(shows("inbox > Hikers"));
    EXPECT_FALSE(shows("inbox > Climbers"));
    EXPECT_FALSE(shows("inbox > Walkers"));
}

TEST_F(RoomProfile, AChannelHeaderOpensItsInformationAndSharesItsInvitationButNeverNothing)
{
    const auto channel = server.as("bob").createChannel("Trail news", {"alice"});
    signIn("alice");
    openChat("Trail news");
    // The profile's address carries the id in its path and the name as a parameter.
    router().push(makeAddress({"channel", channel, "profile"}, {{"name", "Trail news"}}));
    item("ChannelProfilePage > channelName");
    item("ChannelProfilePage > Unsubscribe");
    screenshots("channel-profile");
    click("channelShare");
    item("Link copied. Share it with your contacts.");
    // What is copied must be the very token the server holds for this channel, not just some text.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), server.chat(channel).inviteToken);

    // Whoever is not subscribed to a public channel is given no link, and the clipboard keeps what it held.
    const auto closed = server.as("carol").createChannel("Carol's notes", {});
    // Carol made this channel without Alice, so once it is public Alice is offered to subscribe,
    // where the first channel offered to unsubscribe.
    server.chat(closed).isPublic = true;
    // The marker replaces the token copied above, so a share that writes anything at all, even an
    // empty text, is noticed below.
    QGuiApplication::clipboard()->setText("kept");
    router().push(makeAddress({"channel", closed, "profile"}, {{"name", "Carol's notes"}}));
    item("ChannelProfilePage > Subscribe Channel");
    click("ChannelProfilePage > channelShare");
    item("This channel has no link to share");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

} // namespace jorvex

namespace jorvex {

// The nickname is followed from the editor to the server and back to the profile; the code picture
// is checked through the value it is drawn from.
TEST_F(RoomProfile, AMemberSetsANicknameAndShowsTheGroupsQrCode)
{
    const auto group = server.as("bob").createGroup("Hikers", {"alice", "carol"});
    signIn("alice");
    router().push(makeAddress({"group", group, "profile"}, {{"name", "Hikers"}}));
    click("groupNickname");
    screenshots("group-nickname-editor");
    // No field is named here, unlike with fill(), so the text reaches the editor only if that has
    // taken the keyboard focus.
    type("Trail boss");
    click("Save");
    // Alice stays a member throughout, so the result of findMember may be dereferenced each time
    // the condition is tried.
    EXPECT_EVENTUALLY(server.chat(group).findMember(server.userId("alice"))->nickname, "Trail boss");
    item("GroupProfilePage > Trail boss");

    click("groupQrCode");
    item("groupQrCode");
    screenshots("group-qr");
    // Reading the view's property compares the encoded value exactly, which a screenshot could not
    // do.
    EXPECT_EQ(item("GroupQrView").property("groupCode").toString(), server.chat(group).inviteToken);
}

} // namespace jorvex

namespace jorvex {

// Covers both sides of an ending. Bob first watches a group vanish that Alice dissolved by a plain
// request; then Alice deletes her channel through its menu, and Bob's events show that he was
// told.
TEST_F(RoomProfile, DissolvingAGroupAndDeletingAChannelTakeThemFromEveryInbox)
{
    const auto group = server.as("alice").createGroup("Hikers", {"bob"});
    const auto channel = server.as("alice").createChannel("Trail news", {"bob"});
    signIn("bob");
    // The row must be seen first; otherwise its absence below could simply mean that the inbox had
    // not loaded yet.
    item("Hikers");
    EXPECT_EQ(server.as("alice").remove("/chat/" + group).code(), 0);
    EXPECT_EVENTUALLY(shows("Hikers"), testing::IsFalse());

    switchTo("alice");
    router().push(makeAddress({"channel", channel, "profile"}, {{"name", "Trail news"}}));
    click("channelMore");
    // The same words are clicked twice: first the menu's entry, then, once the question has
    // appeared, the button that confirms it.
    click("Delete Channel");
    item("Delete \"Trail news\"?");
    screenshots("channel-delete");
    click("Delete Channel");
    item("Channel deleted");
    EXPECT_EVENTUALLY(server.backend().chats().find(channel), testing::IsNull());
    // Groups and channels share one event. Bob gets it once for Hikers and once for Trail news,
    // which makes two.
    EXPECT_THAT(server.eventsFor("bob", "chat_dissolved"), testing::SizeIs(2));
    EXPECT_FALSE(shows("Trail news"));
}

TEST_F(RoomProfile, AChannelAdminLooksThroughItsSubscribersAndReportsNothingTwice)
{
    const auto channel = server.as("carol").createChannel("Trail news", {"alice", "bob"});
    // The role is written straight into the server's model before the sign-in, so Alice's client
    // meets her as an admin from the start.
    server.chat(channel).member(server.userId("alice")).role = devserver::Role::admin;
    signIn("alice");
    router().push(makeAddress({"channel", channel, "profile"}, {{"name", "Trail news"}}));
    click("channelSubscribers");
    item("subscriberList > Carol");
    // Capitals find "Bob", so the search ignores case. Carol was listed a moment ago and has to
    // go, which shows that the list is really filtered.
    fill("subscriberSearch", "BO");
    EXPECT_EVENTUALLY(shows("subscriberList > Carol"), testing::IsFalse());
    item("subscriberList > Bob");
    screenshots("channel-subscribers");
    // The report button belongs to the profile, so seeing it again confirms that Escape has left
    // the subscriber list.
    press(Qt::Key_Escape);
    item("channelReport");

    click("channelReport");
    screenshots("channel-report");
    click("Spam");
    item("Report submitted");
    // The same report again must be answered differently, so that nobody takes the second one for
    // a new submission.
    click("channelReport");
    click("Spam");
    item("You have already reported this*");
}

} // namespace jorvex

namespace jorvex {

// The order is judged by position on the screen: the announcement sent first has to stand above
// the one sent second.
TEST_F(RoomProfile, TheOfficialChannelShowsItsAnnouncementsOldestFirstAndCopiesOne)
{
    const auto channel = server.as("carol").createChannel("Jorvex News", {"alice"});
    server.as("carol").sendText(channel, "Version 2 is out.");
    server.as("carol").sendText(channel, "Maintenance on Sunday.");
    signIn("alice");
    // Without "profile" at its end, the address opens the channel's feed instead of its
    // information.
    router().push(makeAddress({"channel", channel}, {{"name", "Jorvex News"}}));
    item("officialFeed > Maintenance on Sunday.");
    EXPECT_LT(rectOf("Version 2 is out.").top(), rectOf("Maintenance on Sunday.").top());
    item("Today");
    screenshots("official-channel");
    rightClick("Version 2 is out.");
    click("Copy");
    item("Copied");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Version 2 is out.");
}

} // namespace jorvex

namespace jorvex {

TEST_F(RoomProfile, SharedFilesThatCouldNotBeReadSaySoAndNotThatThereAreNone)
{
    const auto group = server.as("bob").createGroup("Hikers", {"alice"});
    signIn("alice");
    router().push(makeAddress({"group", group, "profile"}, {{"name", "Hikers"}}));
    // Set after the page has been opened but before the files are asked for, so the failure meets
    // the list's first load.
    server.faults().failWith("GET /message/media", 500, 100);
    wheel("GroupProfilePage", -20);
    click("shared_file");
    item("mediaListFailed > Retry");
    EXPECT_FALSE(shows("No File"));
    // The list asked once, and no view of it asked again while the answer was on its way.
    EXPECT_EQ(loggedLines().filter("Waiting for matching GET").size(), 0);

    server.faults().clear();
    // A person takes longer than the throttle of repeated GETs to press it.
    Clock::advance(ApiClient::getThrottle);
    // With the fault cleared the answer is truly empty, and only now may the page say that there
    // are no files.
    click("mediaListFailed > Retry");
    item("No Files");
    // One request for the failed load and one for the retry. A third would mean that the list had
    // asked again by itself.
    EXPECT_EQ(server.requestCount("GET /message/media"), 2);
}

} // namespace jorvex

#include "domain/chat/messages/GroupNicknameVisibility.h"

namespace jorvex {

TEST_F(RoomProfile, AMemberHidesNamesPicksTheGroupsBackgroundAndClearsOwnHistory)
{
    const auto group = server.as("bob").createGroup("Hikers", {"alice", "carol"});
    server.as("bob").sendText(group, "See you at eight.");
    signIn("alice");
    router().push(makeAddress({"group", group, "profile"}, {{"name", "Hikers"}}));
    click("groupMemberNames");
    // The choice is looked up by the group's id, so it is this group's setting that is tested and
    // not one for all chats.
    EXPECT_EVENTUALLY(groupNicknameVisibility(group)->isVisible(), testing::IsFalse());

    click("groupBackground");
    item("Only for this group on this device");
    screenshots("group-background");
    press(Qt::Key_Escape);

    wheel("GroupProfilePage", -10);
    click("groupClearHistory");
    item("Clear chat history?");
    screenshots("group-clear-history");
    click("Clear");
    item("Chat history cleared");
    screenshots("group-profile-own-settings");
    // The others keep theirs.
    EXPECT_FALSE(server.as("bob").get("/message/list?chat_id=" + group).data().toArray().isEmpty());
    // Bob and Alice send the same request, and only hers comes back empty: clearing hides the
    // history from one member and deletes nothing for the others.
    EXPECT_TRUE(server.as("alice").get("/message/list?chat_id=" + group).data().toArray().isEmpty());
}

} // namespace jorvex

namespace jorvex {

TEST_F(RoomProfile, AChannelsMenuCountsItsRequestsAndLeavingAsksByName)
{
    const auto channel = server.as("bob").createChannel("Trail news", {"alice"});
    server.chat(channel).member(server.userId("alice")).role = devserver::Role::admin;
    // Both flags are needed: the channel has to be public for Carol to ask, and has to require
    // approval for her joining to become a request that waits.
    server.chat(channel).isPublic = server.chat(channel).joinApproval = true;
    EXPECT_EQ(server.as("carol").post("/chat/" + channel + "/join").code(), 0);
    signIn("alice");
    router().push(makeAddress({"channel", channel, "profile"}, {{"name", "Trail news"}}));
    item("channelRequestsDot");
    click("channelMore");
    // The 1 is Carol's pending request. The brackets are full-width characters, so plain ones
    // would not match.
    item("Subscription Requests（1）");
    screenshots("channel-menu");
    // The test stops at the question and never confirms, so Alice is still subscribed when it
    // ends.
    click("Leave Channel");
    item("Unsubscribe from \"Trail news\"?");
    item("You will stop receiving messages from this channel.");
    screenshots("channel-leave");
}

} // namespace jorvex

namespace jorvex {

TEST_F(RoomProfile, AnOutsiderFindsAPublicGroupAndSeesItsProfileButNothingOfAPrivateOne)
{
    const auto bob = server.as("bob");
    // Both names begin with "Open", so the search below matches either one by name, and only the
    // public flag set next tells them apart. Alice belongs to neither.
    const auto open = bob.createGroup("Open house", {"carol"});
    const auto closed = bob.createGroup("Open secrets", {"carol"});
    server.chat(open).isPublic = true;
    server.chat(open).description = "Everyone is welcome";
    // The description appears in no address, so seeing it could only mean that the server had
    // given it to an outsider.
    server.chat(closed).description = "Nobody else may know";
    signIn("alice");

    router().push("/contacts/new");
    fill("userSearchField", "Open");
    press(Qt::Key_Return);
    item("userSearchResults > Open house");
    EXPECT_FALSE(shows("userSearchResults > Open secrets"));
    click("userSearchResults > Open house");
    item("ChatDetailPage > Join Group");
    // Bob as the creator and Carol make two; Alice, who is only looking, is not counted.
    item("ChatDetailPage > 2 Members");
    screenshots("outsider-public-group");
    click("chatMore");
    item("GroupProfilePage > Everyone is welcome");
    screenshots("outsider-public-profile");

    // An address that names the private one shows only what the address holds.
    router().push(makeAddress({"group", closed, "profile"}, {{"name", "Open secrets"}}));
    // The name can be shown because the address itself carries it.
    item("GroupProfilePage > Open secrets");
    EXPECT_FALSE(shows("Nobody else may know"));
    screenshots("outsider-private-profile");
}

} // namespace jorvex
