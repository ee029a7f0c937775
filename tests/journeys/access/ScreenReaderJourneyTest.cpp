#include "core/services/desktop/TrayService.h"
#include "host/platform/TerminationRequests.h"
#include "journeys/access/Pictures.h"
#include "journeys/access/ScreenReader.h"
#include "shared/files/FileChooser.h"
#include "tools/devserver/CrowdGroup.h"
#include "tools/devserver/model/Blocks.h"
#include "tools/devserver/model/Contacts.h"

#include <QDir>

#include <csignal>

namespace jorvex {
namespace {

/// Takes the toolkit's drawn file dialog, which shows in the window, to the folder, as its folder bar does.
void openFolder(QQuickWindow& window, const QString& path)
{
    QList<QQuickItem*> items{window.contentItem()};
    for (qsizetype index = 0; index < items.size(); ++index) {
        auto* bar = items[index];
        items.append(bar->childItems());
        if (QString(bar->metaObject()->className()).startsWith("FolderBreadcrumbBar") && bar->isVisible()) {
            bar->property("dialog").value<QObject*>()->setProperty("currentFolder",
                                                                   QUrl::fromLocalFile(path));
            return;
        }
    }
    throw std::runtime_error("no file dialog is showing");
}

TEST_F(ScreenReader, ReadsEveryObjectOfTheMainScreensWhole)
{
    startClient();
    // Read the sign-in page once it stands, not the splash that gives way to it.
    item("Register Now");
    EXPECT_THAT(readEverything(), AllOf(Contains("Login"), Contains("Register Now")));

    Actor bob = server.as("bob");
    sendPicture(server, bob, bob.chatWith("alice"));
    signIn("alice");
    openChat("Bob");
    // The picture's bubble, and Bob's avatar beside it, come with the conversation's messages.
    item("imageBubble");
    type("a draft, for the text's questions");
    EXPECT_THAT(readEverything(), IsSupersetOf({"Bob", "Profile: Bob", "Photo"}));
    click("imageBubble");
    item("ConversationMediaViewer");
    EXPECT_THAT(readEverything(), Contains("Photo"));
    press(Qt::Key_Escape);
    waitUntilGone("ConversationMediaViewer");

    // Objects that never were, or that a reader made up, are refused.
    for (const auto* path : {"/org/a11y/atspi/accessible/4294967295", "/org/a11y/atspi/accessible/0",
                             "/org/a11y/atspi/accessible/-1", "/org/a11y/atspi/accessible/root/x",
                             "/org/a11y/atspi/accessible/null"})
        for (const auto* method : {"GetRole", "GetChildren", "GetInterfaces"})
            EXPECT_EQ(ask(path, accessibleInterface, method).type(), QDBusMessage::ErrorMessage) << path;
    // A request that names no interface asks for them all; one short of an argument is refused, not read.
    EXPECT_THAT(allProperties(rootPath, "").keys(), IsSupersetOf({"Name", "ChildCount", "ToolkitName"}));
    EXPECT_EQ(ask(rootPath, propertiesInterface, "Get", {accessibleInterface}).errorName(),
              "org.freedesktop.DBus.Error.InvalidArgs");
    EXPECT_EQ(ask(rootPath, propertiesInterface, "Set", {accessibleInterface, "Name"}).errorName(),
              "org.freedesktop.DBus.Error.InvalidArgs");
}

TEST_F(ScreenReader, TheFileDialogSaysWhichFilesArePickedAsItsRowsShowThem)
{
    QDir(scratchPath("")).mkpath("papers");
    QStringList names;
    for (int number = 1; number <= 5; ++number) {
        names.append(QString("b%1.txt").arg(number, 2, 10, QChar('0')));
        writeFile("papers/" + names.last(), "paper");
    }
    startClient();
    // The files whose rows the reader calls checked: a row is read by the name that it holds.
    const auto checked = [&] {
        const auto tree = readTree();
        QStringList found;
        for (const auto& label : tree) {
            const auto row = std::ranges::find(tree, label.parent, &Spoken::path);
            if (names.contains(label.name) && row != tree.end() && row->isShowing() &&
                (row->states & checkedState) != 0)
                found.append(label.name);
        }
        found.sort();
        return found;
    };
    const auto lit = [&] {
        QStringList found;
        for (auto* row : findAll("fileDialogDelegate*"))
            if (row->property("highlighted").toBool())
                found.append(row->property("fileName").toString());
        found.sort();
        return found;
    };

    struct Click {
        QString file;
        Qt::KeyboardModifiers modifiers;
        QStringList picked;
    };
    const struct {
        bool multiple;
        QList<Click> clicks;
    } dialogs[] = {
        // A Shift-click moves the pick away from the file first clicked.
        {true,
         {{names[0], {}, names.mid(0, 1)},
          {names[1], Qt::ControlModifier, names.mid(0, 2)},
          {names[4], Qt::ShiftModifier, names.mid(1)}}},
        {false, {{names[0], {}, names.mid(0, 1)}, {names[2], {}, names.mid(2, 1)}}},
    };
    for (const auto& [multiple, clicks] : dialogs) {
        FileChooser chooser;
        const auto chosen = chooser.pickFiles({.multiple = multiple});
        item(localized("cancel"));
        openFolder(window(), scratchPath("papers"));
        item(names.last());
        for (const auto& [file, modifiers, picked] : clicks) {
            SCOPED_TRACE(QString("%1 of several: %2").arg(multiple).arg(file).toStdString());
            click(file, Qt::LeftButton, modifiers);
            EXPECT_EQ(lit(), picked);
            EXPECT_EQ(checked(), picked);
        }
        press(Qt::Key_Escape);
        await(chosen);
    }
}

TEST_F(ScreenReader, EveryStopOfTheSaveDialogIsNamedAndTabReachesItsFiles)
{
    QDir(scratchPath("")).mkpath("saves/papers");
    writeFile("saves/old.png", "old");
    startClient();
    // The objects of a role that show, by name.
    const auto shown = [&](const QString& role) {
        QStringList names;
        for (const auto& object : readTree())
            if (object.isShowing() && object.role == role)
                names.append(object.name);
        names.sort();
        return names;
    };
    // The name field and the button that goes up were read without a name, Save as "Open", the text inside
    // the filter box as a field of its own, and the rows as list items with no name.
    const struct {
        AppLanguage language;
        QStringList names;
    } languages[] = {{AppLanguage::en, {"File name", "Parent folder", "Save"}},
                     {AppLanguage::zhCN, {"文件名", "上级文件夹", "保存"}}};
    FileChooser chooser;
    for (const auto& [language, names] : languages) {
        SCOPED_TRACE(languageCode(language).toStdString());
        setLanguage(language);
        settle();
        const auto chosen = chooser.pickSaveTarget("image_1.png");
        item(localized("cancel"));
        openFolder(window(), scratchPath("saves"));
        item("old.png");
        EXPECT_THAT(unnamedControls(), IsEmpty());
        EXPECT_THAT(shown("list item"), ElementsAre("old.png", "papers"));
        EXPECT_THAT(controlNames(), AllOf(IsSupersetOf(names), Not(Contains(localized("discover_open")))));
        press(Qt::Key_Escape);
        await(chosen);
    }
    setLanguage(AppLanguage::en);

    // Tab comes round to the files, and a reader is told of the file that has the focus; the arrows go from
    // file to file there, and Tab goes on to the folder bar.
    const auto chosen = chooser.pickSaveTarget("image_1.png");
    item(localized("cancel"));
    openFolder(window(), scratchPath("saves"));
    item("old.png");
    listen();
    QStringList told;
    for (int tab = 0; tab < 12 && !told.contains("old.png"); ++tab) {
        press(Qt::Key_Tab);
        told.append(toldFocus().second);
    }
    EXPECT_THAT(told, Contains("old.png")) << told.join(" | ").toStdString();
    press(Qt::Key_Down);
    EXPECT_EQ(toldFocus().second, "papers");
    press(Qt::Key_Tab);
    EXPECT_EQ(toldFocus().second, "Parent folder");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(toldFocus().second, "papers");
    press(Qt::Key_Escape);
    await(chosen);
}

TEST_F(ScreenReader, AfterTheQrCodesSaveTheFocusIsBackOnSaveAndTold)
{
    QDir(scratchPath("")).mkpath("codes");
    signIn("alice");
    click("rail > " + localized("nav_self"));
    click("meMenu > My QR code");
    auto& save = item("qrSave");
    listen();
    save.forceActiveFocus(Qt::TabFocusReason);
    EXPECT_EQ(toldFocus().second, "Save");
    press(Qt::Key_Space);
    item(localized("cancel"));
    openFolder(window(), scratchPath("codes"));
    item("codes");
    type("by keys");
    press(Qt::Key_Return);
    item("QR code saved");
    EXPECT_TRUE(QFileInfo::exists(scratchPath("codes/by keys.png")));
    // No focus was told, and the next Tab went to the window's first control, in the rail.
    EXPECT_EVENTUALLY(window().activeFocusItem() == &save, true);
    EXPECT_EQ(toldFocusShowing().second, "Save");
    press(Qt::Key_Tab);
    EXPECT_EQ(toldFocus().second, "Copy image");
}

TEST_F(ScreenReader, EveryQuitAfterTheFileDialogEndsWellWhileAReaderListens)
{
    const Actor bob = server.as("bob");
    bob.sendText(bob.chatWith("alice"), "Send me the plan");
    QDir(scratchPath("")).mkpath("papers");
    writeFile("papers/plan.txt", "plan");
    // The two ways out: the tray's Exit, and the system asking the program to end.
    const struct {
        const char* name;
        std::function<void()> quit;
    } quits[] = {
        {"tray",
         [] {
             trayServiceProvider();
             emit notificationAreaProvider().menuItemClicked("exit");
         }},
        {"terminated",
         [this] {
             const host::TerminationRequests requests([this] { module().quit(); });
             ::kill(::getpid(), SIGTERM);
             ASSERT_EVENTUALLY(window().isVisible(), false);
         }},
    };
    signIn("alice");
    // A reader that listens for what changes, as readers in everyday use do, and so hears of every item that
    // the toolkit tells of as it goes.
    listen();
    for (const auto& [name, quit] : quits) {
        SCOPED_TRACE(name);
        // She signed in with automatic sign-in, and the start after a quit finds her signed in.
        startClient();
        ASSERT_EVENTUALLY(router().location(), "/home");
        openChat("Bob");
        // Once only opened and cancelled, once a file picked with it.
        click(localized("file"));
        click(localized("cancel"));
        waitUntilGone(localized("cancel"));
        click(localized("file"));
        openFolder(window(), scratchPath("papers"));
        click("plan.txt");
        click(localized("discover_open"));
        item("draft:plan.txt");

        quit();
        ASSERT_EVENTUALLY(window().isVisible(), false);
        stopClient();
        // What the application made goes with it, and nothing of the dialog is left for the window's end,
        // where a reader's word on it ended the process.
        QStringList left;
        for (const auto* object : window().children())
            if (qmlContext(object))
                left.append(object->metaObject()->className());
        EXPECT_THAT(left, IsEmpty());
    }
}

TEST_F(ScreenReader, APasswordFieldIsNamedAndItsTextIsReadAsTheDotsThatItShows)
{
    signIn("alice");
    router().navigator()->push(router().pageFor("/register"), "/register");
    item("password");
    fill("password", "secret1");
    const auto fields = [&] {
        QMap<QString, QString> found;
        for (const auto& path : paths()) {
            // The fields of text, those that hide it among them.
            if (const auto role = answer(path, "GetRoleName").toString();
                role != "text" && role != "password text")
                continue;
            const auto name = allProperties(path, accessibleInterface).value("Name").toString();
            found.insert(
                name, ask(path, "org.a11y.atspi.Text", "GetText", {0, -1}).arguments().value(0).toString());
        }
        return found;
    };
    EXPECT_EQ(fields().value("Password (6-20 chars)", "unnamed"), "•••••••");
    EXPECT_EQ(fields().value("Re-enter password", "unnamed"), "");

    // Shown at the user's request, it is read as it shows.
    click("password > Show password");
    EXPECT_EVENTUALLY(fields().value("Password (6-20 chars)"), "secret1");
}

TEST_F(ScreenReader, TheSignInPagesPasswordFieldIsNamedAndItsEyeIsReachedAndPressed)
{
    startClient();
    item("Register Now");
    const auto tree = readTree();
    const auto field = std::ranges::find(tree, QString("Password"), &Spoken::name);
    ASSERT_NE(field, tree.end());
    const auto eye = std::ranges::find_if(tree, [&](const Spoken& object) {
        return object.parent == field->path && object.name == "Show password";
    });
    ASSERT_NE(eye, tree.end()) << "the button that shows the password lies inside the field";
    EXPECT_TRUE(eye->isShowing());
    QStringList actions;
    for (int index = 0; index < 4; ++index)
        actions.append(
            ask(eye->path, "org.a11y.atspi.Action", "GetName", {index}).arguments().value(0).toString());
    const auto press = int(actions.indexOf("Press"));
    ASSERT_GE(press, 0) << actions.join(", ").toStdString();
    const auto done = ask(eye->path, "org.a11y.atspi.Action", "DoAction", {press});
    EXPECT_EQ(done.type(), QDBusMessage::ReplyMessage) << done.errorMessage().toStdString();
    EXPECT_EVENTUALLY(item("password").property("obscured").toBool(), false);
    EXPECT_EVENTUALLY(allNames().contains("Hide password"), true);
}

TEST_F(ScreenReader, EverySwitchAndTickIsReadAsOnOrOffAsItShows)
{
    const auto group = server.as("alice").createGroup("Hikers", {"bob", "carol"});
    // The check boxes that show, by name, and whether the reader is told that each is checked.
    const auto ticks = [&] {
        QMap<QString, bool> found;
        for (const auto& object : readTree())
            if (object.isShowing() && object.role == "check box")
                found.insert(object.name, (object.states & checkedState) != 0);
        return found;
    };

    // The sign-in page's ticks start off, and one that is clicked is on.
    startClient();
    item("Register Now");
    EXPECT_EQ(ticks(), (QMap<QString, bool>{
                           {"I have read and agree to", false},
                           {"Remember password", false},
                           {"Auto sign in", false},
                       }));
    click("Remember password");
    EXPECT_EVENTUALLY(ticks().value("Remember password"), true);

    // Switches that are on as their page opens are read as on; one that is turned off, as off.
    signIn("alice");
    router().push("/settings/notifications");
    item("notificationSettingsPage");
    const QStringList onAtFirst{"Private Messages",     "Group Messages",       "Channel Messages",
                                "Moment Notifications", "Show Message Preview", "Notification Sound"};
    const auto allOn = [&] {
        return std::ranges::all_of(onAtFirst,
                                   [read = ticks()](const QString& name) { return read.value(name); });
    };
    EXPECT_TRUE(waitUntil(allOn)) << QStringList(ticks().keys(true)).join(", ").toStdString();
    click("groupNotificationSwitch");
    EXPECT_EVENTUALLY(ticks().value("Group Messages", true), false);
    EXPECT_TRUE(ticks().value("Private Messages"));
    const auto read = ticks();
    for (auto* row : findAll("*Switch")) {
        const auto title = row->property("title").toString();
        if (read.contains(title))
            EXPECT_EQ(read.value(title), row->property("selected").toBool()) << title.toStdString();
    }

    router().push(makeAddress({"group", group, "profile"}, {{"name", "Hikers"}}));
    item("groupMemberNames");
    EXPECT_TRUE(item("groupMemberNames").property("selected").toBool());
    EXPECT_EQ(ticks().value("Show member names"), true);
    // A reader turns it off by its own action, as the pointer does.
    const auto tree = readTree();
    const auto names = std::ranges::find(tree, QString("Show member names"), &Spoken::name);
    ASSERT_NE(names, tree.end());
    QStringList actions;
    for (int index = 0; index < 4; ++index)
        actions.append(
            ask(names->path, "org.a11y.atspi.Action", "GetName", {index}).arguments().value(0).toString());
    const auto toggle = int(actions.indexOf("Toggle"));
    ASSERT_GE(toggle, 0) << actions.join(", ").toStdString();
    ask(names->path, "org.a11y.atspi.Action", "DoAction", {toggle});
    EXPECT_EVENTUALLY(item("groupMemberNames").property("selected").toBool(), false);
    EXPECT_EVENTUALLY(ticks().value("Show member names", true), false);
}

TEST_F(ScreenReader, EachButtonThatEveryRowHasIsNamedWithWhomOrWhatItActsOn)
{
    const auto alice = server.userId("alice");
    for (const auto* name : {"bob", "carol"})
        server.backend().state<devserver::Blocks>().block(alice, server.userId(name));
    auto& contacts = server.backend().state<devserver::Contacts>();
    for (const auto* name : {"dora", "egon"})
        contacts.requests.append({.id = int(contacts.requests.size()) + 1,
                                  .fromId = server.addUser(name).uuid,
                                  .toId = alice,
                                  .message = QString("Hi from ") + name,
                                  .status = "pending"});
    const auto group = server.as("alice").createGroup("Hikers", {"bob"});
    auto& chat = server.chat(group);
    chat.isPublic = chat.joinApproval = true;
    for (const auto* name : {"fritz", "greta"})
        chat.joinRequests.append({.id = QString("join-") + name,
                                  .userId = server.addUser(name).uuid,
                                  .createdAt = Clock::now().addSecs(-60)});
    // Every row's buttons read the same but for the name: a reader hears the row's name with each, and no
    // button by its word alone.
    const auto expectNamed = [&](const char* screen, const QStringList& names, const QStringList& bare) {
        const auto read = controlNames();
        EXPECT_THAT(read, IsSupersetOf(names)) << screen << ": " << read.join(" | ").toStdString();
        for (const auto& word : bare)
            EXPECT_THAT(read, Not(Contains(word))) << screen;
    };

    signIn("alice");
    click("rail > Contacts");
    click("contactsBlacklist");
    item("blockedUsers > Carol");
    expectNamed("blacklist", {"Unblock: Bob", "Unblock: Carol"}, {"Unblock"});
    // In the user's language, from the same words as the button shows.
    setLanguage(AppLanguage::zhCN);
    expectNamed("blacklist in Chinese", {"移出黑名单: Bob", "移出黑名单: Carol"}, {"移出黑名单"});
    setLanguage(AppLanguage::en);
    router().navigator()->popToRoot();

    click("contactsNewFriends");
    item("friendRequests > Hi from egon");
    expectNamed("friend requests", {"Decline: Dora", "Accept: Dora", "Decline: Egon", "Accept: Egon"},
                {"Decline", "Accept"});
    router().navigator()->popToRoot();

    router().push(makeAddress({"group", group, "profile"}, {{"name", "Hikers"}}));
    click("seeAllMembers");
    click("joinRequestsCell");
    item("joinRequestList > Greta");
    expectNamed("requests to join", {"Reject: Fritz", "Approve: Fritz", "Reject: Greta", "Approve: Greta"},
                {"Reject", "Approve"});
    router().navigator()->popToRoot();

    // A post's actions say which post, by its author and the start of its text, in the feed and on the
    // post's own page.
    contacts.befriend(alice, server.userId("bob"));
    for (const auto* text : {"Lake walk", "A very long walk round every lake of the valley, and back\nagain"})
        EXPECT_EQ(server.as("bob")
                      .post("/moment/publish", {{"content", text}, {"content_type", 1}, {"visibility", 2}})
                      .code(),
                  0);
    // One for everyone, which can be shared.
    EXPECT_EQ(
        server.as("bob")
            .post("/moment/publish", {{"content", "Ridge at dawn"}, {"content_type", 1}, {"visibility", 1}})
            .code(),
        0);
    click("rail > Moments");
    item("Lake walk");
    const QStringList likes{"Like: Bob: Lake walk", "Like: Bob: A very long walk round every lake of the…"};
    expectNamed("moments", likes, {"Like"});
    setLanguage(AppLanguage::zhCN);
    expectNamed("moments in Chinese", {"点赞：Bob：Lake walk"}, {"点赞"});
    setLanguage(AppLanguage::en);
    click("Lake walk");
    item("momentComment");
    expectNamed("a post", {"Like: Bob: Lake walk", "Comment: Bob: Lake walk"}, {"Like", "Comment"});
    click("Ridge at dawn");
    item("momentShare");
    expectNamed("a post for everyone", {"Share: Bob: Ridge at dawn"}, {"Share"});
    setLanguage(AppLanguage::zhCN);
    expectNamed("a post for everyone in Chinese", {"分享：Bob：Ridge at dawn"}, {"分享"});
    setLanguage(AppLanguage::en);
    router().navigator()->popToRoot();

    // Each other device's button says which device it signs out.
    server.issueToken("alice", "her-laptop");
    click("rail > " + localized("nav_self"));
    click("meMenu > Settings");
    click("settingsList > Devices");
    item("device-her-laptop");
    expectNamed("devices", {"Terminate: Test PC · 127.0.0.1 · Just now"}, {"Terminate"});
    setLanguage(AppLanguage::zhCN);
    expectNamed("devices in Chinese", {"终止: Test PC · 127.0.0.1 · 刚刚"}, {"终止"});
    setLanguage(AppLanguage::en);
}

TEST_F(ScreenReader, ALikedPostsLikeAndTheLanguageInUseAreReadAsChecked)
{
    server.backend().state<devserver::Contacts>().befriend(server.userId("alice"), server.userId("bob"));
    Actor bob = server.as("bob");
    QStringList posts;
    for (const auto* walk : {"Liked walk", "Other walk"})
        posts.append(QString::number(
            bob.post("/moment/publish", {{"content", walk}, {"content_type", 1}, {"visibility", 2}})
                .data()["id"]
                .toInteger()));
    EXPECT_EQ(server.as("alice").post("/moment/" + posts.first() + "/like", {}).code(), 0);
    // Whether each check box of the name that shows is read as checked, the unchecked first.
    const auto ticks = [&](const QString& name) {
        QList<bool> found;
        for (const auto& object : readTree())
            if (object.isShowing() && object.role == "check box" && object.name == name)
                found.append((object.states & checkedState) != 0);
        std::ranges::sort(found);
        return found;
    };

    // The post that alice likes reads so in the feed of the shell and in the feed's own page, and so does
    // the other once she likes it.
    signIn("alice");
    const std::function<void()> feeds[] = {[&] { click("rail > Moments"); },
                                           [&] { router().push("/discover/square"); }};
    for (const auto& open : feeds) {
        open();
        item("Other walk");
        EXPECT_EQ(ticks("Like: Bob: Liked walk"), QList<bool>({true}));
        EXPECT_EQ(ticks("Like: Bob: Other walk"), QList<bool>({false}));
    }
    // A reader turns it by its own action, as the pointer does.
    const auto tree = readTree();
    const auto other = std::ranges::find_if(tree, [](const Spoken& object) {
        return object.isShowing() && object.name == "Like: Bob: Other walk";
    });
    ASSERT_NE(other, tree.end());
    QStringList actions;
    for (int index = 0; index < 4; ++index)
        actions.append(
            ask(other->path, "org.a11y.atspi.Action", "GetName", {index}).arguments().value(0).toString());
    const auto toggle = int(actions.indexOf("Toggle"));
    ASSERT_GE(toggle, 0) << actions.join(", ").toStdString();
    ask(other->path, "org.a11y.atspi.Action", "DoAction", {toggle});
    EXPECT_EVENTUALLY(ticks("Like: Bob: Other walk"), QList<bool>({true}));
    router().navigator()->popToRoot();

    // The language sheet ticks the language in use, and tells a reader which it is.
    click("rail > " + localized("nav_self"));
    click("meMenu > Settings");
    click("settingsList > Language");
    item("繁體中文");
    for (const auto& [language, inUse] :
         {std::pair{"简体中文", false}, std::pair{"繁體中文", false}, std::pair{"English", true}})
        EXPECT_EQ(ticks(language), QList<bool>({inUse})) << language;
}

TEST_F(ScreenReader, ViewProfileFromARowFarDownALargeGroupTellsTheFocusOnTheProfileAndBackOnTheRow)
{
    // Longer than a page of members, and than the view: the list hands its rows on as it scrolls.
    const auto group = devserver::addCrowdGroup(server.backend(), "Trail Club", server.userId("alice"),
                                                {server.userId("bob")}, 450)
                           .uuid;
    signIn("alice");
    router().push(makeAddress({"group", group, "profile"}, {{"name", "Trail Club"}}));
    click("seeAllMembers");
    item("memberList > Alice");
    listen();
    // Whatever takes the focus from here on is told to the reader: it must show, with a size, in the window.
    QStringList hiddenFocus;
    QObject::connect(&window(), &QQuickWindow::activeFocusItemChanged, kept.get(), [&] {
        auto* focused = window().activeFocusItem();
        if (!focused || !QAccessible::queryAccessibleInterface(focused))
            return;
        const auto place = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
        if (!focused->isVisible() || place.isEmpty() || !QRectF(QPointF(), window().size()).intersects(place))
            hiddenFocus.append(
                QString("%1 at %2 x %3").arg(focused->objectName()).arg(place.width()).arg(place.height()));
    });
    // The reader is told of the focus where the window has it, by the name, and takes it for showing.
    const auto expectFocusTold = [&](const QString& name) {
        const auto [focused, heard] = toldFocusShowing();
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(focused->isVisible() && focused->width() > 0 && focused->height() > 0);
        EXPECT_EQ(heard, name);
    };
    // The reader hears of each move some time after the window made it: what it names is judged only once
    // it has caught up, or a Tab too many passes the control while the reader still names the last one.
    const auto tabTo = [&](const QString& name) {
        for (int tab = 0; tab < 10; ++tab) {
            auto* focused = window().activeFocusItem();
            if (focused && waitUntil([&] { return kept->focusedPath() == pathOf(*focused); }) &&
                kept->name(kept->focusedPath()) == name)
                return;
            press(Qt::Key_Tab);
        }
    };
    const auto focusedName = [&] {
        auto* focused = window().activeFocusItem();
        return focused ? focused->objectName() : QString();
    };

    // From the search field into the list, and down it page by page, loading each from the keyboard.
    click("memberSearch");
    press(Qt::Key_Tab);
    for (int page = 0; page < 2; ++page) {
        press(Qt::Key_End);
        press(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), "loadMoreMembers");
        const auto loaded = item("memberList").property("count").toInt();
        press(Qt::Key_Return);
        ASSERT_EVENTUALLY(item("memberList").property("count").toInt() > loaded, true);
        ASSERT_EVENTUALLY(focusedName().startsWith("member_"), true);
    }
    press(Qt::Key_End);
    ASSERT_EQ(item("memberList").property("count").toInt(), 450);
    auto* row = window().activeFocusItem();
    const auto member = row->objectName();
    ASSERT_TRUE(member.startsWith("member_"));
    ASSERT_TRUE(waitUntil([&] { return kept->focusedPath() == pathOf(*row); }));
    const auto spoken = kept->name(kept->focusedPath());
    ASSERT_THAT(spoken.toStdString(), StartsWith("Hiker "));
    expectFocusTold(spoken);
    const auto rowPath = kept->focusedPath();

    press(Qt::Key_Return);
    item("View Profile");
    tabTo("View Profile");
    const auto toldBefore = kept->told().size();
    press(Qt::Key_Return);
    item("UserProfilePage");
    waitUntilGone("View Profile");
    expectFocusTold("Profile");
    // The row that the profile covers is not told as the menu closes, only the profile.
    const auto focusTold = kept->told().mid(toldBefore).filter(QRegularExpression("^focus "));
    EXPECT_THAT(focusTold, Not(Contains("focus " + rowPath))) << focusTold.join(" | ").toStdString();
    press(Qt::Key_Escape);
    waitUntilGone("UserProfilePage");
    // The same member's row has the focus again, in view, told by its name, and shows its ring, since the
    // keyboard brought the focus there.
    EXPECT_EQ(focusedName(), member);
    expectFocusTold(spoken);
    auto* back = window().activeFocusItem();
    EXPECT_TRUE(
        rectOf("memberList").contains(back->mapRectToScene(QRectF(0, 0, back->width(), back->height()))))
        << "the row is out of view";
    EXPECT_TRUE(window().activeFocusItem()->property("visualFocus").toBool()) << "the row shows no ring";
    EXPECT_THAT(hiddenFocus, IsEmpty()) << "the focus went where nothing shows";
}

/// Alice with a friend, a group and a post, so that every main screen has something to show.
class ScreenReaderTour : public ScreenReader {
protected:
    ScreenReaderTour()
    {
        for (const auto* name : {"bob", "carol"})
            server.backend().state<devserver::Contacts>().befriend(server.userId("alice"),
                                                                   server.userId(name));
        bob.sendText(bob.chatWith("alice"), "From Bob");
        group = bob.createGroup("Hikers", {"alice", "carol"});
        EXPECT_EQ(
            bob.post("/moment/publish", {{"content", "Three hills"}, {"content_type", 1}, {"visibility", 2}})
                .code(),
            0);
    }

    Actor bob = server.as("bob");
    QString group;
};

// The tour is cut into three, each well within a test's time under the sanitizers.
TEST_F(ScreenReaderTour, NamesEveryControlOfTheInboxTheConversationAndTheContacts)
{
    signIn("alice");
    item("inbox > Bob");
    expectEveryControlNamed("inbox");

    openChat("Bob");
    // The avatar beside a message leads to its sender; it comes with the messages.
    EXPECT_EVENTUALLY(controlNames().contains("Profile: Bob"), true);
    expectEveryControlNamed("conversation");

    click("rail > Contacts");
    item("3 contacts");
    expectEveryControlNamed("contacts");
}

TEST_F(ScreenReaderTour, NamesEveryControlOfAMessagesMenuTheMediaViewerAndATouchRow)
{
    sendPicture(server, bob, bob.chatWith("alice"));
    signIn("alice");
    openChat("Bob");
    rightClick("imageBubble");
    item("messageMenu");
    expectEveryControlNamed("message menu", [&] {
        press(Qt::Key_Escape);
        waitUntilGone("messageMenu");
        rightClick("imageBubble");
        item("messageMenu");
    });
    press(Qt::Key_Escape);
    waitUntilGone("messageMenu");

    click("imageBubble");
    item("ConversationMediaViewer");
    expectEveryControlNamed("media viewer");
    press(Qt::Key_Menu);
    item("Forward to a chat");
    expectEveryControlNamed("media actions");
    router().navigator()->popToRoot();

    router().show({"Jorvex.Inbox/ChatPage"});
    waitUntilGone("rail");
    item("inbox > Bob").forceActiveFocus();
    press(Qt::Key_Menu);
    item("Mute");
    expectEveryControlNamed("touch row's actions");
}

TEST_F(ScreenReaderTour, NamesEveryControlOfTheMomentsTheMeMenuAndTheSettings)
{
    signIn("alice");
    click("rail > Moments");
    item("Three hills");
    expectEveryControlNamed("moments");

    // On its own page the feed is a column of posts, whose avatars lead to their authors.
    router().push("/discover/square");
    EXPECT_EVENTUALLY(controlNames().contains("Profile: Bob"), true);
    expectEveryControlNamed("moments page");
    router().navigator()->popToRoot();

    click("rail > " + localized("nav_self"));
    click("meMenu > Settings");
    item("settingsList");
    expectEveryControlNamed("settings");

    router().push("/settings/notifications");
    expectEveryControlNamed("settings page");
}

TEST_F(ScreenReaderTour, NamesEveryControlOfTheWalletAndTheProfiles)
{
    signIn("alice");
    router().push("/wallet");
    item("Top up");
    expectEveryControlNamed("wallet");

    // A receiving code to pay by hand is looked at closely.
    router().push("/wallet/recharge");
    click("rechargeMethod");
    click("QR Code Payment");
    EXPECT_EVENTUALLY(controlNames().contains("View QR code"), true);
    screenshots("recharge-qr");
    expectEveryControlNamed("top-up by hand");
    press(Qt::Key_Escape);

    router().push(makeAddress({"user", server.userId("bob")}));
    item("Bob");
    expectEveryControlNamed("person profile");

    router().push(makeAddress({"group", group, "profile"}, {{"name", "Hikers"}}));
    item("GroupProfilePage > groupName");
    expectEveryControlNamed("group profile");
}

} // namespace
} // namespace jorvex
