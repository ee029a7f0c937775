/*
 * Walks through the contacts section and the pages reached around it: friend requests, the letter
 * index, broadcasts, the blacklist, discovery links and the portal. Most tests prepare users and
 * friendships in the server's state, sign in, and then act through the window. Server faults put a
 * page into states that normally pass too quickly to see, such as a half-finished broadcast or a
 * pending retry. Results are checked on screen and, where a request must have had an effect or
 * must not be repeated, on the server too.
 */
#include "core/router/DesktopSelection.h"
#include "core/services/session/SystemSettingsService.h"
#include "domain/contacts/book/ContactListNotifier.h"
#include "domain/contacts/book/FriendRequests.h"
#include "domain/contacts/broadcast/BroadcastBatch.h"
#include "domain/people/BlockList.h"
#include "support/files/ScriptedFileChooser.h"
#include "support/journey/Journey.h"
#include "support/media/MediaTest.h"
#include "support/window/Browser.h"
#include "tools/devserver/model/Blocks.h"
#include "tools/devserver/model/Contacts.h"
#include "tools/devserver/model/Discovery.h"

#include <QTest>

namespace jorvex {
namespace {

using ContactsJourney = Journey;

// Plays both sides in turn on one client: Alice asks, Carol accepts, then Alice finds her under
// her letter.
TEST_F(ContactsJourney, AFriendFoundByPhoneIsAskedAcceptsAndBothListEachOther)
{
    server.user("carol").nickname = "张三";
    // Enough friends for the desktop to index them by letter.
    for (int number = 1; number <= 12; ++number) {
        const auto& mate = server.addUser(QString("mate%1").arg(number));
        // Both get the twelve friends, since the letter headings are checked in both lists.
        for (const auto* name : {"alice", "carol"})
            server.backend().state<devserver::Contacts>().befriend(server.userId(name), mate.uuid);
    }
    signIn("alice");
    click("rail > Contacts");
    item("contactsPage > Alice（我）");
    screenshots("contacts-tab");

    click("contactsMenu");
    click("Add friend");
    click("userSearchField");
    type(server.user("carol").phone);
    item("userSearchResults > 张三");
    screenshots("find-people");
    click("addToContacts");
    click("发送申请");
    item("Friend request sent");

    switchTo("carol");
    // The number after the label is the one request waiting for Carol.
    item("rail > Contacts, 1");
    click("rail > Contacts");
    click("contactsNewFriends");
    item("friendRequests > Alice");
    screenshots("new-friends");
    click("acceptRequest");
    item("已同意");
    item("contactsPage > letter:A");
    item("contactsPage > Alice");

    switchTo("alice");
    click("rail > Contacts");
    // 张三 is read "Zhang San", so it is filed under Z.
    click("directory-letter-Z");
    item("contactsPage > letter:Z");
    item("contactsPage > 张三");
    screenshots("contacts-index");

    // A friend's row opens the profile in the shell's side panel.
    click("contactsPage > 张三");
    EXPECT_EVENTUALLY(desktopSelectionProvider().panel().targetId, server.userId("carol"));
    EXPECT_EQ(desktopSelectionProvider().panel().targetName, "张三");
    item("UserProfilePage > Contact details");
}

TEST_F(ContactsJourney, TheEntryRowsDrawTheirIconsAndComeBackWhenTheSearchIsCleared)
{
    auto& contacts = server.backend().state<devserver::Contacts>();
    contacts.befriend(server.userId("alice"), server.userId("bob"));
    contacts.befriend(server.userId("alice"), server.userId("carol"));
    server.user("bob").nickname = "Bob";
    server.user("carol").nickname = "Carol";
    signIn("alice");
    click("rail > Contacts");
    // An icon item can exist before its picture does, hence the wait for its ready property.
    for (const auto* entry :
         {"contactsNewFriends", "contactsGroups", "contactsBroadcast", "contactsBlacklist"})
        EXPECT_EVENTUALLY(item(QString(entry) + " > entryIcon").property("ready"), true) << entry;

    fill("directory-search-box", "Bo");
    item("contactsPage > Bob");
    // A search leaves just the matching people, so the entry rows go along with Carol.
    waitUntilGone("contactsNewFriends");
    EXPECT_FALSE(shows("contactsPage > Carol"));
    click("Clear search");
    item("contactsNewFriends");
    item("contactsPage > Carol");
    // Clearing must not leave the cursor in the search box.
    EXPECT_FALSE(item("directory-search-box").hasActiveFocus());

    server.as("bob").createGroup("Hikers", {"alice"});
    click("contactsGroups");
    item("hubGroups > Hikers");
    EXPECT_EQ(textOf("hubGroupCount"), "1 groups");
    screenshots("contacts-groups");
}

TEST_F(ContactsJourney, ContactsStandByNameWithinTheirLetter)
{
    // All seven fall under B, in Latin and Chinese script, and are added out of order.
    const QStringList names{"Bella Petrov", "白雪", "Bella Adams", "Bai Li", "包子", "Ben Khan", "巴图"};
    for (const auto& name : names) {
        auto& mate = server.addUser(QString("mate%1").arg(names.indexOf(name)));
        mate.nickname = name;
        server.backend().state<devserver::Contacts>().befriend(server.userId("alice"), mate.uuid);
    }
    signIn("alice");
    click("rail > Contacts");
    item("contactsPage > Ben Khan");
    screenshots("contacts-sorted");
    QStringList shown(names);
    // Sorts the names by the height at which their rows are drawn, so the list ends up in the
    // order seen on screen.
    std::ranges::sort(shown, {},
                      [&](const QString& name) { return item("contactsPage > " + name).mapToScene({}).y(); });
    // Chinese names sort by their reading among the Latin ones: 巴图 (ba tu) comes before Bai Li,
    // and 白雪 (bai xue) falls between Bai Li and 包子 (bao zi).
    EXPECT_EQ(shown,
              (QStringList{"巴图", "Bai Li", "白雪", "包子", "Bella Adams", "Bella Petrov", "Ben Khan"}));
}

TEST_F(ContactsJourney, FriendRequestsOfTheWrongShapeOfferARetry)
{
    // The reply reports success but carries a text where the requests should be, so checking its
    // code alone would not catch it. It is repeated until the faults are cleared.
    server.faults().answerWith("GET /contact/requests", devserver::Response::envelope(0, "success", "x"),
                               devserver::Faults::always);
    signIn("alice");
    click("rail > Contacts");
    click("contactsNewFriends");
    item("Couldn't load. Click to retry");
    // The page shows a general message; the precise reason is kept in the provider.
    EXPECT_EQ(friendRequestsProvider().failure(), "好友申请格式错误");

    server.faults().clear();
    click("Couldn't load. Click to retry");
    waitUntilGone("Couldn't load. Click to retry");
    item("friendRequests");
    // Sent after the recovery, to show that the page receives new requests again.
    server.as("bob").post("/contact/add", {{"user_id", server.userId("alice")}, {"message", "Hi Alice"}});
    item("friendRequests > Hi Alice");
}

// Compares rectangles in scene coordinates, so rows and index can be measured against each other
// although their parents differ.
TEST_F(ContactsJourney, TheLetterIndexLiesBesideTheRowsAndTheirSeparators)
{
    for (int number = 1; number <= 12; ++number) {
        const auto& mate = server.addUser(QString("mate%1").arg(number));
        server.backend().state<devserver::Contacts>().befriend(server.userId("alice"), mate.uuid);
    }
    signIn("alice");
    click("rail > Contacts");
    item("contactsPage > Alice（我）");
    const auto index = rectOf("directoryIndex");
    auto* rows = item("contactsPage > contacts").property("contentItem").value<QQuickItem*>();
    int seen = 0;
    for (auto* row : rows->childItems()) {
        // Hidden or flat items take up no room and cannot run into the index.
        if (!row->isVisible() || row->height() == 0)
            continue;
        const auto bounds = row->mapRectToScene(row->boundingRect());
        // Rows wholly above or below the index cannot touch it, whatever their width.
        if (bounds.bottom() < index.top() || bounds.top() > index.bottom())
            continue;
        ++seen;
        EXPECT_LE(bounds.right(), index.left()) << row->objectName().toStdString();
    }
    // Guards the loop: had it skipped every row, the test would pass without comparing anything.
    EXPECT_GE(seen, 10);
}

TEST_F(ContactsJourney, ARestoredCountdownBatchSaysWhenEachCountdownStarts)
{
    signIn("alice");
    // A batch with one recipient, Bob, still pending and no message ids yet.
    const QJsonObject stored{
        {"name", "countdown.gif"},
        {"video", false},
        {"countdown", true},
        {"media",
         QJsonObject{{"url", "/uploads/images/countdown.gif"}, {"size", 10}, {"mime_type", "image/gif"}}},
        {"ids", QJsonObject{}},
        {"results", QJsonObject{{server.userId("bob"), "pending"}}}};
    // Saved under Alice's id before the page opens, which then restores it as if left from an
    // earlier run.
    await(BroadcastBatch::fromJson(stored, server.userId("alice"))->checkpoint());
    click("rail > Contacts");
    click("contactsBroadcast");
    item("broadcastPage > countdown.gif");
    screenshots("broadcast-countdown");
    EXPECT_EQ(textOf("broadcastCountdown"), "Countdown starts when each private message is sent");
    // The page stays open, so its label has to follow the language by itself.
    setLanguage(AppLanguage::zhCN);
    EXPECT_EQ(textOf("broadcastCountdown"), "同步倒计时 · 每条私聊按各自发送时间开始");
    setLanguage(AppLanguage::en);
}

TEST_F(ContactsJourney, EscapeAndAClickBesideCloseTheBroadcastDialogButNotDuringASend)
{
    server.backend().state<devserver::Contacts>().befriend(server.userId("alice"), server.userId("bob"));
    signIn("alice");
    click("rail > Contacts");
    // Clicks 8 pixels from the window's left edge at half height, beside the dialog.
    const auto clickBeside = [&] {
        QTest::mouseClick(&window(), Qt::LeftButton, {}, QPoint(8, window().height() / 2));
    };
    // Each way of closing gets a freshly opened dialog.
    for (const auto& close :
         std::initializer_list<std::function<void()>>{[&] { press(Qt::Key_Escape); }, clickBeside}) {
        click("contactsBroadcast");
        item("broadcastPage");
        close();
        waitUntilGone("broadcastPage");
    }

    click("contactsBroadcast");
    fill("broadcastMessage", "Hello all");
    click("broadcastRecipients > Bob");
    server.faults().hold("POST /message/send");
    click("broadcastSend");
    click("Confirm");
    // Waits until the message is on its way; before that, closing would still be allowed.
    ASSERT_TRUE(waitUntil([&] { return server.faults().heldCount() == 1; }));
    press(Qt::Key_Escape);
    clickBeside();
    EXPECT_TRUE(shows("broadcastPage"));
    server.faults().release();
    // The lookup may find nothing, so it is tested before use. An enabled close button means that
    // the send is over and Escape works again.
    ASSERT_EVENTUALLY(find("broadcastClose") && find("broadcastClose")->isEnabled(), true);
    press(Qt::Key_Escape);
    waitUntilGone("broadcastPage");
}

TEST_F(ContactsJourney, DiscoverLinksFollowTheServerAndOnlyHttpsOnesOpen)
{
    Browser browser;
    signIn("alice");
    // One link uses https and the other http; both are listed, and the difference shows on
    // clicking.
    devserver::publishDiscovery(server.backend(), {{"docs", "Docs", "https://docs.jorvex.example/", {}},
                                                   {"old", "Old page", "http://old.jorvex.example/", {}}});
    click("rail > Discover");
    click("discoverLinks > Old page");
    item("Could not open this link");
    click("discoverLinks > Docs");
    // The list holds all addresses opened so far, so this also proves that the http one was not
    // passed on.
    EXPECT_EVENTUALLY(browser.opened, ElementsAre("https://docs.jorvex.example/"));
    screenshots("discover");

    // Publishing replaces the whole list, and the open page follows without being reloaded.
    devserver::publishDiscovery(server.backend(), {{"news", "News", "https://news.jorvex.example/", {}}});
    item("discoverLinks > News");
    waitUntilGone("discoverLinks > Docs");
}

TEST_F(ContactsJourney, ThePortalOpensItsSiteAndSaysWhenItCannot)
{
    Browser browser;
    // With no settings ever read, the portal cannot know whether it exists.
    server.faults().failWith("GET /app/settings", 503, devserver::Faults::always);
    signIn("alice");
    // The settings are tried again after a pause, which must not end before the user presses Retry.
    Clock::freeze();
    router().navigator()->push({"Jorvex.Portal/CustomPortalPage"});
    item("portalPage > Load failed");
    item("portalPage > This section is unavailable");
    screenshots("portal-failed");

    server.faults().clear();
    // Holding the answer makes the time between pressing Retry and the result visible: neither
    // button may be offered then.
    server.faults().hold("GET /app/settings");
    click("portalPage > Retry");
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    EXPECT_FALSE(shows("portalPage > Retry"));
    EXPECT_FALSE(shows("portalOpen"));
    server.faults().release();
    click("portalOpen");
    Clock::reset();
    ASSERT_EVENTUALLY(browser.opened.size(), 1);
    EXPECT_TRUE(browser.opened.first().endsWith("/site")) << browser.opened.first().toStdString();
    // Asks the server's own route directly, to show that the address just opened leads to a page.
    const auto site = server.routes().answer(server.backend(), {.method = "GET", .path = "/site"});
    EXPECT_EQ(site.status, 200);
    auto& navigator = *router().navigator();
    navigator.close(*navigator.top(), {});

    // In the shell the rail's item shows the page beside the rail, in place of the list and content panes.
    click("rail > Website");
    // The page takes the whole pane, so the list pane must be gone, not merely covered.
    item("wholePane > Open Website");
    EXPECT_FALSE(shows("listPane"));
    screenshots("portal");
    click("wholePane > Open Website");
    EXPECT_EVENTUALLY(browser.opened.size(), 2);

    // Once the server takes the portal away, the shell leaves it, and the page says why it has none.
    server.setSetting("custom_portal_enabled", false);
    // The setting changed on the server alone. The cached copy is dropped before the provider is
    // invalidated, so that reading again does not bring the old value back.
    systemSettingsServiceProvider().clearCache();
    systemSettingsProvider().invalidate();
    waitUntilGone("wholePane");
    EXPECT_FALSE(shows("rail > Website"));
    navigator.push({"Jorvex.Portal/CustomPortalPage"});
    item("portalPage > The admin panel has not enabled this section or no website has been configured yet");
    EXPECT_FALSE(shows("portalOpen"));
}

// Interrupts a broadcast to five friends at its third message and resumes it after a restart. The
// point is the message whose fate the client does not know: sending it again could give a friend
// two copies.
TEST_F(ContactsJourney, ABroadcastCutShortResumesWithoutASecondCopyAndStaysWithItsAccount)
{
    auto& chooser = ScriptedFileChooser::install();
    auto& contacts = server.backend().state<devserver::Contacts>();
    QStringList recipients;
    for (int number = 1; number <= 1'200; ++number) {
        // The first five get a name of their own, by which a search picks them out of the 1,200.
        const auto name = number <= 5 ? QString("rcpt%1").arg(number) : QString("crowd%1").arg(number);
        const auto& user = server.addUser(name);
        contacts.befriend(server.userId("alice"), user.uuid);
        if (number <= 5)
            recipients.append(user.uuid);
    }
    signIn("alice");
    // All friends must have loaded before recipients can be chosen from the full list.
    EXPECT_EVENTUALLY(contactListProvider().contacts().size(), 1'200);
    click("rail > Contacts");
    click("contactsBroadcast");
    chooser.files = {writeFile("hike.png", encodedPicture({320, 240}, Qt::darkGreen))};
    click("broadcastPhoto");
    fill("broadcastPage > Search friends", "rcpt");
    for (int number = 1; number <= 5; ++number)
        click(QString("broadcastRecipients > Rcpt%1").arg(number));
    // The server takes the third copy, and the client is gone before it hears so.
    server.faults().hold("POST /message/send", 3);
    click("broadcastSend");
    click("Confirm");
    // Copies go out one at a time: the next is held only after the one before it is released. Two
    // rounds therefore leave two copies answered and the third hanging.
    for (int held = 1; held <= 2; ++held) {
        ASSERT_TRUE(waitUntil([&] { return server.faults().heldCount() == 1; }));
        server.faults().release();
    }
    ASSERT_TRUE(waitUntil([&] { return server.faults().heldCount() == 1; }));
    restartClient();
    server.faults().clear();

    click("rail > Contacts");
    click("contactsBroadcast");
    // The two answered copies are sent, the hanging one is unconfirmed and the last two were not
    // started, which makes five.
    EXPECT_EQ(textOf("broadcastSummary"), "Sent 2 · Queued 0 · Failed 0 · Unconfirmed 1 · Not sent 2");
    screenshots("broadcast-resumed");
    click("Check without resending");
    // Checking finds the third copy on the server, so it moves from unconfirmed to sent and the
    // other two stay unsent.
    EXPECT_EVENTUALLY(textOf("broadcastSummary"), "Sent 3 · Queued 0 · Failed 0 · Not sent 2");
    click("broadcastSend");
    click("Confirm");
    // Resuming sends just the two that were left.
    EXPECT_EVENTUALLY(textOf("broadcastSummary"), "Sent 5 · Queued 0 · Failed 0");
    // The rows' results follow the language as the summary does.
    item("broadcastRecipients > Sent");
    setLanguage(AppLanguage::zhCN);
    EXPECT_EQ(textOf("broadcastSummary"), "已发送 5 · 待发送 0 · 失败 0");
    item("broadcastRecipients > 已发送");
    EXPECT_FALSE(shows("broadcastRecipients > Sent"));
    // The remaining steps find their items by English labels.
    setLanguage(AppLanguage::en);
    // The picture is uploaded once for the whole batch; the resumed part uses it again.
    EXPECT_EQ(server.requestCount("POST /upload/image"), 1);
    for (const auto& uuid : recipients) {
        const auto* chat = server.backend().chats().findDirect(server.userId("alice"), uuid);
        ASSERT_TRUE(chat);
        // One message in each chat proves that neither the check nor the resumed send made a
        // second copy.
        EXPECT_EQ(chat->messages.size(), 1u);
    }

    // Bob uses the same client after Alice, and her friends and saved batch must not appear for
    // him.
    switchTo("bob");
    click("rail > Contacts");
    EXPECT_FALSE(shows("contactsPage > Rcpt1"));
    click("contactsBroadcast");
    item("Each friend receives a private message. No group is created.");
    EXPECT_FALSE(shows("broadcastRecipients > Rcpt1"));
    click("broadcastClose");
    waitUntilGone("broadcastPage");
}

TEST_F(ContactsJourney, TheBlacklistListsTheBlockedAndLetsThemBack)
{
    const auto alice = server.userId("alice");
    const auto bob = server.userId("bob");
    server.as("alice").post("/user/blocked", {{"user_id", bob}});
    signIn("alice");
    click("rail > Contacts");
    // Fails a single request, so that the retry below succeeds.
    server.faults().failWith("GET /user/blocked", 500);
    click("contactsBlacklist");
    item("Could not load. Tap to retry.");
    screenshots("blocked-users-failed");
    click("blockedUsersRetry");
    item("blockedUsers > Bob");
    item("blockedUsers > @bob");
    screenshots("blocked-users");

    // Cancelled, refused and unanswered unblocks keep the row and say why.
    const auto stillBlocked = [&] { return server.backend().state<devserver::Blocks>().blocks(alice, bob); };
    click("unblock_" + bob);
    item("Unblock Bob?");
    click("PromptDialog > Cancel");
    waitUntilGone("PromptDialog");
    // Two kinds of failure follow: a reply that refuses with a code, and one with status 200 whose
    // body is not JSON. The second must not pass for success, and each has its own message.
    server.faults().answerWith("DELETE /user/blocked/*",
                               devserver::Response::envelope(400, "黑名单暂时不能修改"));
    click("unblock_" + bob);
    click("PromptDialog > Unblock");
    item("Operation failed. Please try again.");
    server.faults().answerWith("DELETE /user/blocked/*", devserver::Response::raw(200, "<html>"));
    click("unblock_" + bob);
    click("PromptDialog > Unblock");
    item("Operation failed, please try again");
    item("blockedUsers > Bob");
    // After one cancelled and two failed attempts, the server must still hold the block as the
    // list does.
    EXPECT_TRUE(stillBlocked());

    click("unblock_" + bob);
    click("PromptDialog > Unblock");
    item("Unblocked");
    item("0 people");
    screenshots("blocked-users-empty");
    EXPECT_FALSE(stillBlocked());

    // The page shows the block list that the rest of the app shares: what another device or a profile
    // changes shows at once.
    const auto carol = server.userId("carol");
    // Made through the API under Alice's account, as a second device would do it.
    server.as("alice").post("/user/blocked", {{"user_id", carol}});
    item("blockedUsers > Carol");
    // Goes through the shared block list and not the page's button; the page has to notice by
    // itself.
    EXPECT_TRUE(await(blockListProvider().unblock(carol)).isSuccess());
    waitUntilGone("blockedUsers > Carol");
    item("0 people");
}

} // namespace
} // namespace jorvex
