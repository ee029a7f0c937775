/*
 * Exercises the inbox as a whole: order of rows, unread counts, row menus, folders, editing of
 * many rows, bulletins, official support, and how refusals and failed loads are shown. What must
 * exist at the first load is put on the server before openInbox(); later messages arrive while it
 * is open. The expected counts are worked out from the fixture's two unread messages plus whatever
 * the test adds.
 */
#include "InboxJourney.h"

#include "core/services/desktop/NotificationArea.h"
#include "domain/chat/summaries/BulletinController.h"
#include "tools/devserver/DemoPictures.h"
#include "tools/devserver/model/Assistant.h"
#include "tools/devserver/model/Bulletins.h"

namespace jorvex {
namespace {

/// A tray that only remembers its tooltip.
struct Tray : NotificationArea {
    void showIcon(const QIcon&) override {}
    void setToolTip(const QString& text) override { toolTip = text.toStdString(); }
    void setMenu(const QList<TrayMenuItem>&) override {}
    void showToast(const Toast&) override {}
    void cancelToast(int) override {}

    // A std::string rather than a QString, so that HasSubstr can match it directly.
    std::string toolTip;
};

TEST_F(InboxJourney, AMessageRaisesItsRowAndEveryCount)
{
    // Has to come before the sign-in, so that the program takes up this tray and its tooltip can
    // be read.
    notificationAreaProvider.overrideWith([] { return std::make_unique<Tray>(); });
    publishBulletin(server.backend(), {.title = "News"});
    addAssistantItem(server.backend(), server.userId("alice"), "file-assistant",
                     {.deviceId = "phone", .text = "A note"});
    openInbox();
    // One message from Bob, one from Carol, one bulletin and one note in the file assistant make
    // 4.
    EXPECT_EVENTUALLY(countIn("railBadge"), 4);
    EXPECT_THAT(rowNames(), ElementsAre("Carol", "Bob"));

    // Bob's new message has to be later than Carol's, or the expected order of the rows would not
    // follow from time.
    Clock::advance(1s);
    bob.sendText(bobChat, "Again");
    item("inbox > Bob > Again");
    EXPECT_THAT(rowNames(), ElementsAre("Bob", "Carol"));
    EXPECT_LT(rectOf("inbox > Bob").y(), rectOf("inbox-announcement-row").y());
    EXPECT_TRUE(shows("inbox-search-box"));
    EXPECT_EQ(countIn("inbox > Bob > desktop-unread-count"), 2);
    EXPECT_EQ(countIn("railBadge"), 5);
    // The cast relies on the override above, which makes the provider hold a Tray.
    EXPECT_THAT(static_cast<Tray&>(notificationAreaProvider()).toolTip, HasSubstr("5"));

    openChat("Bob");
    // Opening the chat reads both of Bob's messages, so 5 falls to 3.
    EXPECT_EVENTUALLY(countIn("railBadge"), 3);
}

TEST_F(InboxJourney, TheMenuPinsMutesMarksAndDeletes)
{
    openInbox();
    rightClick("inbox > Bob");
    item("ContextMenu");
    screenshot("row-menu");
    // Clearing the count first means that the badge which returns below can only come from marking
    // the chat as unread.
    click("Mark as read");
    waitUntilGone("inbox > Bob > desktop-unread-count");

    chooseForRow("Bob", "Pin");
    item("inbox > Bob > pinned");
    // Bob's message is the older one, so he stands first only because he is pinned.
    EXPECT_THAT(rowNames(), ElementsAre("Bob", "Carol"));
    chooseForRow("Bob", "Mute");
    item("inbox > Bob > muted");
    chooseForRow("Bob", "Mark as unread");
    item("inbox > Bob > desktop-unread-count");
    // The menu changes the rows at once, but the server's three flags are waited for, as the
    // requests may still be on their way.
    EXPECT_EVENTUALLY(
        aliceIn(bobChat).pinned && aliceIn(bobChat).notificationsOff && aliceIn(bobChat).markedUnread, true);

    chooseForRow("File transfer", "Pin");
    item("inbox-file-assistant > pinned");
    // Both are pinned now, and the file assistant still goes above a pinned conversation.
    EXPECT_LT(rectOf("inbox-file-assistant").y(), rectOf("inbox > Bob").y());

    // The chat is opened so that deleting it must also empty the conversation pane, which the last
    // line checks.
    openChat("Carol");
    chooseForRow("Carol", "Delete");
    screenshots("delete-chat");
    click("PromptDialog > Delete");
    EXPECT_EVENTUALLY(rowNames(), ElementsAre("Bob"));
    // On the server the chat is only hidden for Alice; its record can still be read after the
    // deletion.
    EXPECT_EVENTUALLY(aliceIn(carolChat).hidden, true);
    item("Select a conversation");
}

// Two refusals are told apart: an ordinary failure just raises the message bar, while a reached
// limit is worded in the user's language and offers the way to membership.
TEST_F(InboxJourney, ARefusedPinIsExplained)
{
    openInbox();
    server.faults().answerWith("POST /chat/" + bobChat + "/pin",
                               devserver::Response::envelope(500, "No pins today"));
    chooseForRow("Bob", "Pin");
    item("messageBar");

    server.faults().answerWith("POST /chat/" + bobChat + "/pin",
                               devserver::Response::envelope(400, "会话置顶数量已达上限"));
    chooseForRow("Bob", "Pin");
    item("Chat pin limit reached");
    click("View membership");
    EXPECT_EVENTUALLY(router().location(), "/membership");
    // After both refusals the client must not go on showing a pin that the server never accepted.
    EXPECT_FALSE(chatListProvider().find(bobChat)->isPinned);
}

TEST_F(InboxJourney, EachCountHasItsOwnRule)
{
    // Creating the group adds nothing to the counts; only the two messages sent to it do.
    const auto group = bob.createGroup("Bakers", {"alice"});
    bob.sendText(group, "Rye today");
    bob.sendText(group, "And spelt");
    publishBulletin(server.backend(), {.title = "News"});
    addAssistantItem(server.backend(), server.userId("alice"), "file-assistant",
                     {.deviceId = "phone", .text = "A note"});
    openInbox();
    chooseFromCreateMenu({"More", "Chat folders"});
    item("folderTabs > All");
    screenshots("folder-counts");

    // The rail: every conversation, the bulletins, the file assistant.
    EXPECT_EVENTUALLY(countIn("railBadge"), 6);
    // A folder: its own conversations; all of them and the file assistant for "All", and never bulletins.
    EXPECT_EQ(countIn("folderTabs > folderTab-0"), 5);
    // Contacts holds Bob's and Carol's one each, and Groups the two in Bakers. Together that is 4;
    // the file assistant makes it 5 for "All", and the bulletin 6 for the rail.
    EXPECT_EQ(countIn("folderTabs > folderTab-1"), 2);
    EXPECT_EQ(countIn("folderTabs > folderTab-2"), 2);
    EXPECT_EQ(countIn("folderTabs > folderTab-3"), 0);
    // countIn() gives 0 for a badge that is missing as well as for one showing zero, so this line
    // adds that none is drawn.
    EXPECT_FALSE(shows("folderTab-3 > folderCount"));

    // The strip is narrower than its tabs, and says so at the end where more lie. A click on the last tab
    // that shows brings its neighbours into view.
    EXPECT_TRUE(shows("laterFolders") && !shows("earlierFolders"));
    for (const auto* tab : {"Contacts", "Groups", "Channels"})
        click("folderTabs > " + QString(tab));
    EXPECT_EVENTUALLY(shows("earlierFolders") && !shows("laterFolders"), true);
    screenshots("folder-tabs-scrolled");
    click("folderTabs > Channels");
    // Alice is in no channel, so the folder is empty even though the inbox is not.
    EXPECT_EVENTUALLY(rowNames(), IsEmpty());
}

// What the program words itself, in C++ or in a view, follows a change of language on the screens that show.
TEST_F(InboxJourney, TheProgramsOwnTextsFollowALanguageChange)
{
    // A system message's preview is worded here too, from the message.
    bob.createGroup("Hike", {"alice"});
    openInbox();
    chooseFromCreateMenu({"More", "Chat folders"});
    // An open conversation brings the composer onto the screen, so that its hint is among the
    // texts that must change.
    openChat("Bob");
    for (const auto* text :
         {"folderTabs > All", "folderTabs > Groups", "rail > Moments", "rail > Me", "No announcements",
          "File transfer", "composerInput > Type a message...", "inbox > Bob created the group"})
        item(text);

    // The language changes while everything is already showing, so the texts have to update in
    // place and not merely when a screen is next opened.
    setLanguage(AppLanguage::zhCN);
    for (const auto* text : {"folderTabs > 全部", "folderTabs > 群组", "rail > 动态", "rail > 我", "系统公告",
                             "文件传输助手", "composerInput > 输入消息...", "inbox > Bob 创建了群聊"})
        item(text);
    // Finding the new texts is not enough: an old one left standing beside them would pass the
    // loop above.
    for (const auto* text :
         {"All", "Groups", "Moments", "No announcements", "File transfer", "Bob created the group"})
        EXPECT_FALSE(shows(text)) << text;
    screenshots("language-switched");
}

TEST_F(InboxJourney, FoldersFilterAndEditingActsOnManyRows)
{
    const auto group = bob.createGroup("Bakers", {"alice"});
    bob.sendText(group, "Rye today");
    openInbox();
    chooseFromCreateMenu({"More", "Chat folders"});
    item("folderTabs > All");
    screenshots("folders");
    click("folderTabs > Contacts");
    click("folderTabs > Groups");
    EXPECT_EVENTUALLY(rowNames(), ElementsAre("Bakers"));
    EXPECT_FALSE(shows("inbox-file-assistant"));
    // Choosing the entry a second time leaves the folders, and the whole inbox returns with its
    // file assistant.
    chooseFromCreateMenu({"More", "Chat folders"});
    item("inbox-file-assistant");

    chooseForRow("Carol", "Mark as read");
    chooseFromCreateMenu({"More", "Edit"});
    item("Select Chats");
    click("Select All");
    // Bob, Carol and Bakers; the file assistant's row is not among the chats that can be selected.
    item("selected 3");
    screenshots("editing");
    click("Mark as Read");
    EXPECT_EVENTUALLY(countIn("railBadge"), 0);

    chooseFromCreateMenu({"More", "Edit"});
    click("inbox > Bob");
    click("inbox > Bakers");
    click("Delete");
    // Cancelling must keep both the editing mode and the selection, since the next click on Delete
    // still speaks of 2 chats.
    click("PromptDialog > Cancel");
    click("Delete");
    item("Remove 2 chats?");
    click("PromptDialog > Delete");
    EXPECT_EVENTUALLY(rowNames(), ElementsAre("Carol"));
    // Removing a chat from the list does not clear its history: the mark of what was cleared stays
    // at 0.
    EXPECT_EQ(aliceIn(bobChat).clearedSeq, 0);
}

TEST_F(InboxJourney, ARemovalThatTheServerRefusesIsReported)
{
    // Only Carol's chat is refused, so the removal of two chats succeeds for one and fails for the
    // other.
    server.faults().answerWith("POST /chat/" + carolChat + "/hide", devserver::Response::envelope(400, {}));
    openInbox();
    chooseFromCreateMenu({"More", "Edit"});
    click("inbox > Bob");
    click("inbox > Carol");
    click("Delete");
    click("PromptDialog > Delete");
    item("1 chat(s) could not be removed. Please try again.");
    // Bob's row goes and Carol's stays, so every row follows the server's answer to its own
    // request.
    EXPECT_EVENTUALLY(rowNames(), ElementsAre("Carol"));
}

// Deleting a single row behaves differently from removing several: the chat leaves this device
// even when the server refuses, and the message says that it may return.
TEST_F(InboxJourney, ADeletionThatTheServerRefusesIsReported)
{
    server.faults().answerWith("POST /chat/" + carolChat + "/hide", devserver::Response::envelope(400, {}));
    openInbox();
    chooseForRow("Carol", "Delete");
    click("PromptDialog > Delete");
    item("Deleted on this device, but the server kept the chat, so it may come back.");
    EXPECT_THAT(rowNames(), ElementsAre("Bob"));
}

TEST_F(InboxJourney, BulletinsAreReadByOpeningThemAndPageBackwards)
{
    auto& bulletins = server.backend().state<devserver::Bulletins>();
    bulletins.bannerText = "Maintenance tonight\n\nfrom 23:00";
    bulletins.pinFirst = true;
    // With the one published next there are 22 bulletins, more than the first load brings, which
    // is why the older ones have to be asked for.
    for (int number = 1; number <= 21; ++number)
        publishBulletin(server.backend(), {.title = QString("Old %1").arg(number)});
    // The tags in title and text are there to be shown as typed; were they rendered as markup, the
    // lookups below would not find them.
    publishBulletin(server.backend(),
                    {.title = "<b>Latest</b>",
                     .content = "Read <i>this</i> at https://jorvex.example/news\nand this.",
                     .link = "https://jorvex.example/more",
                     .images = {storeDemoLandscape(server.backend(), "images", {640, 240}, 200)}});
    openInbox();
    item("bulletinBanner");
    EXPECT_LT(rectOf("inbox-announcement-row").y(), rectOf("inbox > Carol").y());
    click("bulletinBanner");
    item("BulletinBannerDialog > " + bulletins.bannerText);
    click("OK");

    click("inbox-announcement-row");
    EXPECT_EVENTUALLY(bulletinProvider().inbox().unread, 0);
    screenshots("bulletins");
    click("BulletinHistoryPage > <b>Latest</b>");
    item("Read <i>this</i> at https://jorvex.example/news\nand this.");
    // The button names only the host of the link, not the whole address.
    item("Open link · jorvex.example");
    screenshots("bulletin");
    press(Qt::Key_Escape);

    wheel("BulletinHistoryPage", -60);
    click("Load more");
    EXPECT_EVENTUALLY(bulletinProvider().inbox().list.size(), 22);
    waitUntilGone("Load more");
    // Opening the list reports the reading once; looking at one bulletin and loading older ones
    // must not report it again.
    EXPECT_EQ(server.requestCount("POST /user-settings/bulletins/read"), 1);
}

TEST_F(InboxJourney, OfficialSupportHeadsTheListBeforeAndAfterItHasAConversation)
{
    const auto support = server.addUser("support").uuid;
    server.user("support").nickname = "Helpdesk";
    server.backend().state<devserver::Contacts>().befriend(server.userId("alice"), support);
    server.setSetting("new_user_follow_official", true);
    // Support is official by its id in this setting; Alice's own id stands there too, but only
    // Helpdesk is expected as a row.
    server.setSetting("official_users", QJsonArray{server.userId("alice"), support});
    openInbox();
    // The row is there before any conversation exists, with a label in the place of a message.
    item("inbox > Helpdesk > Official");
    click("Official support");
    waitUntilGone("Official support");
    EXPECT_NE(openChatId(), "");

    // A newer message lifts Bob above Carol but not above support, which keeps the top whatever
    // the times are.
    bob.sendText(bobChat, "Newer");
    item("inbox > Newer");
    EXPECT_THAT(rowNames(), ElementsAre("Helpdesk", "Bob", "Carol"));
}

TEST_F(InboxJourney, HostileTextsStayInTheirRows)
{
    // Markup, right-to-left writing, a very long word, a line break and an empty name, each of
    // which could upset a row in its own way.
    const QString names[] = {"<img src=x><b>bold</b>", "مرحبا بالعالم وأهلا وسهلا بكم", QString(10'000, 'W'),
                             "two\nlines", ""};
    for (const auto& name : names) {
        const auto id = bob.createGroup("group", {"alice"});
        bob.sendText(id, name.left(2000) + " 👍🔥 " + name.left(2000));
        // The name is written into the server's model after an ordinary creation, so even the
        // empty one gets there without passing a request.
        server.chat(id).name = name;
    }
    openInbox();
    item("inbox > " + names[0]);
    screenshots("hostile");
    for (const auto* name : findAll("chatName")) {
        // The right edge is compared in the scene's coordinates, because the name's own width says
        // nothing about where it ends in the pane.
        EXPECT_LE(name->mapToScene({name->width(), 0}).x(), rectOf("listPane").right());
        EXPECT_LT(name->height(), 30);
    }
}

TEST_F(InboxJourney, AFailedLoadOffersARetryAndAThousandRowsCostAScreenful)
{
    server.faults().failWith("GET /chat/list", 404, devserver::Faults::always);
    signIn("alice");
    item("inbox > Load failed");
    screenshots("inbox-failed");
    server.faults().clear();
    // The groups go straight into the model while the client shows its failed load, so it is the
    // retry that has to fetch them all at once.
    for (int number = 0; number < 1000; ++number)
        server.backend()
            .chats()
            .add(devserver::ChatKind::group, QString("Group %1").arg(number))
            .addMember(server.userId("alice"));
    click("Retry");
    // The thousand groups and the fixture's two chats.
    ASSERT_EVENTUALLY(chatListProvider().allChats().size(), 1002);

    // The scroll bar keeps off the rows' badges and times until the list moves.
    const auto thumbOpacity = [&] { return item("inbox").findChild<QQuickItem*>("scrollThumb")->opacity(); };
    EXPECT_EQ(thumbOpacity(), 0);
    const auto top = rowNames();
    wheel("inbox", -40);
    // The rows must have changed and still fill the view: a list scrolled into emptiness would
    // also differ from the top.
    EXPECT_EVENTUALLY(rowNames(), AllOf(Ne(top), SizeIs(Gt(5))));
    EXPECT_EVENTUALLY(thumbOpacity() > 0, true);
    // With 1002 chats loaded, fewer than 60 items may exist, which holds only if rows are built
    // for the visible part and not for the whole list.
    EXPECT_LT(item("inbox").property("contentItem").value<QQuickItem*>()->childItems().size(), 60);
}

} // namespace
} // namespace jorvex
