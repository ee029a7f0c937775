#include "domain/contacts/book/ContactListNotifier.h"
#include "journeys/access/LongDirectory.h"
#include "journeys/access/Pictures.h"
#include "journeys/access/ScreenReader.h"
#include "support/journey/Journey.h"
#include "support/window/Contrast.h"
#include "support/window/KeyStrokes.h"
#include "tools/devserver/CrowdGroup.h"
#include "tools/devserver/model/Blocks.h"
#include "tools/devserver/model/Contacts.h"
#include "tools/devserver/model/Wallets.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QRegularExpression>

namespace jorvex {
namespace {

/// Far more stops than any screen has, so that a focus chain that never reaches its target fails.
constexpr int mostTabs = 80;

/// The bit of the first word of an object's state set that says it has the keyboard focus.
constexpr quint32 focusedState = 1u << 12;

/// How far from a control's edge, inside or out, its focus may be drawn.
constexpr int ringReach = 5;

/// Whether a pixel stands out from what was there before, as a line that the eye picks up must.
bool standsOut(QRgb now, QRgb before)
{
    return contrast(QColor(now), QColor(before)) >= 3;
}

/// The share of the points along the least covered side of the edge beside which the window now has a pixel
/// that stands out from what it had before: 1 for a ring round the whole control, 0 where nothing shows.
double outlineShown(const QImage& before, const QImage& now, const QRect& edge)
{
    const auto marked = [&](QPoint at, QPoint across) {
        for (int step = -ringReach; step <= ringReach; ++step) {
            const auto point = at + across * step;
            if (now.rect().contains(point) && standsOut(now.pixel(point), before.pixel(point)))
                return true;
        }
        return false;
    };
    // The middle of each side, clear of rounded corners.
    const auto share = [&](QPoint from, QPoint along, int length, QPoint across) {
        const int skip = length / 5;
        int hits = 0;
        for (int step = skip; step < length - skip; ++step)
            hits += marked(from + along * step, across);
        return double(hits) / std::max(1, length - 2 * skip);
    };
    return std::min({share(edge.topLeft(), {1, 0}, edge.width(), {0, 1}),
                     share(edge.bottomLeft(), {1, 0}, edge.width(), {0, 1}),
                     share(edge.topLeft(), {0, 1}, edge.height(), {1, 0}),
                     share(edge.topRight(), {0, 1}, edge.height(), {1, 0})});
}

/// The rows of a list's model, one of the app's, in its order, each as its properties by name.
QList<QVariantMap> rowsOf(const QQuickItem& list)
{
    auto* rows = list.property("model").value<QObject*>();
    QList<QVariantMap> read;
    for (int row = 0; row < qobject_cast<QAbstractItemModel*>(rows)->rowCount(); ++row) {
        QVariant entry;
        QMetaObject::invokeMethod(rows, "get", Q_RETURN_ARG(QVariant, entry), Q_ARG(int, row));
        const auto* type = entry.metaType().metaObject();
        QVariantMap properties;
        for (int index = type->propertyOffset(); index < type->propertyCount(); ++index)
            properties[type->property(index).name()] = type->property(index).readOnGadget(entry.constData());
        read.append(properties);
    }
    return read;
}

/// How each message that a search in one chat found reads: whose it is, what it says and when.
QStringList chatHitNames(const QQuickItem& list)
{
    QStringList names;
    for (const auto& row : rowsOf(list))
        names.append(QString("%1, %2, %3")
                         .arg(row["senderName"].toString(), row["text"].toString(), row["time"].toString()));
    return names;
}

/// Alice and a friend who has written to her, driven from the keyboard alone once she is in.
/// Hands the window each key's press and release straight after the last, with no turn of the event loop
/// between, as a busy window has the keys typed meanwhile. (The accessibility bridge would hold each key that
/// comes from the keyboard, and free them one at a time.)
void handAtOnce(QQuickWindow& window, const QList<std::pair<Qt::Key, QString>>& keys)
{
    for (const auto& [key, text] : keys) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&window, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&window, &release);
    }
}

class KeyboardJourney : public Journey {
protected:
    KeyboardJourney()
    {
        server.backend().state<devserver::Contacts>().befriend(server.userId("alice"), server.userId("bob"));
        bob.sendText(bobChat, "From Bob");
    }

    /// What a screen reader says of the item that has the keyboard focus.
    QString focused() const
    {
        auto* item = window().activeFocusItem();
        auto* face = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        return face ? face->text(QAccessible::Name) : QString();
    }

    /// What a reader hears first of the control with the focus: a conversation's row is told by its name,
    /// then by what it shows of the conversation.
    QString focusedFirst() const { return focused().section(QRegularExpression(", |\uff0c"), 0, 0); }

    /// Whether the control with the focus is the named one, told by its whole name or by what is heard first.
    bool focusIsOn(const QString& name) const { return focused() == name || focusedFirst() == name; }

    /// Presses Tab until the named control has the focus, and tells the names it passed on the way.
    QStringList tabTo(const QString& name, bool backwards = false) const
    {
        QStringList passed;
        for (int tab = 0; tab < mostTabs && !focusIsOn(name); ++tab) {
            if (backwards)
                press(Qt::Key_Tab, Qt::ShiftModifier);
            else
                press(Qt::Key_Tab);
            passed.append(focused());
        }
        EXPECT_TRUE(focusIsOn(name)) << "Tab reached " << focused().toStdString() << " and passed "
                                     << passed.join(" | ").toStdString();
        return passed;
    }

    /// The window as it is drawn now.
    QImage picture() const { return window().grabWindow().convertToFormat(QImage::Format_RGB32); }

    /// Expects the focused control to show its focus all round, against the window as it was without it.
    void expectFocusShown(const QImage& before) const
    {
        auto& control = *window().activeFocusItem();
        const auto scale = window().effectiveDevicePixelRatio();
        const auto place = control.mapRectToScene(QRectF(0, 0, control.width(), control.height()));
        const QRect edge(QRectF(place.topLeft() * scale, place.size() * scale).toAlignedRect());
        EXPECT_GE(outlineShown(before, picture(), edge), 0.9) << focused().toStdString() << " shows no focus";
    }

    /// Expects the named control to have the focus and to show it where the user can see it: its ring is
    /// drawn and it lies inside the part of the target that shows.
    void expectFocusShownOn(const QString& name, const QString& within) const
    {
        EXPECT_TRUE(focusIsOn(name)) << focused().toStdString() << " has the focus, not "
                                     << name.toStdString();
        auto* control = window().activeFocusItem();
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->property("visualFocus").toBool()) << name.toStdString() << " shows no ring";
        const auto place = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
        EXPECT_TRUE(rectOf(within).contains(place)) << name.toStdString() << " is out of view";
    }

    /// Expects the control with the focus to show its ring and to lie whole inside every view that clips it
    /// and inside the window, and a screen reader to find it in the tree, served by every view above it. A
    /// text field shows its caret instead of a ring.
    void expectFocusSeen() const
    {
        auto* control = window().activeFocusItem();
        ASSERT_NE(control, nullptr);
        const auto name = focused().toStdString();
        if (!control->inherits("QQuickTextInput"))
            EXPECT_TRUE(control->property("visualFocus").toBool()) << name << " shows no ring";
        // Rows may lie at fractions of a pixel, and the list scrolls by whole ones.
        const auto place = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()))
                               .adjusted(0.5, 0.5, -0.5, -0.5);
        for (auto* above = control->parentItem(); above; above = above->parentItem()) {
            if (above->clip())
                EXPECT_TRUE(above->mapRectToScene(above->boundingRect()).contains(place))
                    << name << " is out of view of " << above->objectName().toStdString();
        }
        EXPECT_TRUE(QRectF(QPointF(), window().size()).contains(place)) << name << " is out of the window";
        auto* face = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(face, nullptr);
        for (auto* above = face->parent(); above; face = above, above = above->parent())
            ASSERT_GE(above->indexOfChild(face), 0) << name << " is not in the tree";
    }

    /// The name of the control with the focus, or, where every row's control has the same name, its object's.
    QString reached(bool byObject) const
    {
        auto* control = window().activeFocusItem();
        return !byObject ? focused() : control ? control->objectName() : QString();
    }

    /// Walks a keyboard list whose rows are the names, in order, from its first row, which has the focus:
    /// Down reaches each row in turn, End the last and Home the first, each showing its ring in view and in
    /// the tree.
    void expectWalksRows(const QStringList& names, bool byObject = false) const
    {
        QStringList down{reached(byObject)};
        for (int step = 1; step < names.size() && !HasFailure(); ++step) {
            press(Qt::Key_Down);
            if (reached(byObject) == down.last())
                break;
            down.append(reached(byObject));
            expectFocusSeen();
        }
        EXPECT_EQ(down, names);
        press(Qt::Key_Home);
        EXPECT_EQ(reached(byObject), names.first());
        expectFocusSeen();
        press(Qt::Key_End);
        EXPECT_EQ(reached(byObject), names.last());
        expectFocusSeen();
    }

    /// The ids of the rows of the list, in its order, each after the prefix, as the rows' objects are named;
    /// with a role, only of the rows where it is true.
    QStringList listed(const QString& list, const QString& prefix, const char* role = nullptr) const
    {
        QStringList names;
        for (const auto& row : rowsOf(item(list))) {
            if (!role || row[role].toBool())
                names.append(prefix + row["id"].toString());
        }
        return names;
    }

    /// Bob's texts "Text 1" to "Text <count>", the oldest first.
    QStringList bobSendsTexts(int count)
    {
        QStringList texts;
        for (int number = 1; number <= count; ++number) {
            texts.append(QString("Text %1").arg(number));
            bob.sendText(bobChat, texts.last());
        }
        return texts;
    }

    /// Where the control that has the focus lies in the window, when it lies in the message list at all.
    std::optional<QRectF> focusInList() const
    {
        auto* control = window().activeFocusItem();
        const auto* list = find("messageList");
        if (!control || !list || !list->isAncestorOf(control))
            return std::nullopt;
        return control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
    }

    void bobSendsPicture()
    {
        const auto url = devserver::storeUpload(server.backend(), "images", "a.png",
                                                encodedPicture({400, 300}, Qt::darkCyan));
        bob.sendText(
            bobChat, {},
            {{"type", int(WireType::image)}, {"content", QJsonObject{{"media", QJsonObject{{"url", url}}}}}});
    }

    Actor bob = server.as("bob");
    const QString bobChat = bob.chatWith("alice");
};

TEST_F(KeyboardJourney, TheInboxTheConversationAndTheComposerAnswerTheKeys)
{
    signIn("alice");
    item("inbox > Bob");
    tabTo("Bob");
    // The menu key opens the row's menu, as a right click does, and Escape leaves it where it was.
    press(Qt::Key_Menu);
    item("ContextMenu > Mark as read");
    press(Qt::Key_Escape);
    waitUntilGone("ContextMenu");
    ASSERT_EVENTUALLY(focusedFirst(), "Bob");
    press(Qt::Key_Return);
    // The conversation offers its composer the focus once the navigator has handed it out, a turn later;
    // what is typed before that would go to the row.
    ASSERT_EVENTUALLY(item("composerInput").hasActiveFocus(), true)
        << "an opened conversation is ready to type into";

    type("first line");
    press(Qt::Key_Return, Qt::ShiftModifier);
    type("second line");
    EXPECT_EQ(textOf("composerInput"), "first line\nsecond line");
    press(Qt::Key_Return);
    // Sending empties the composer at once, without waiting for the server.
    EXPECT_EQ(item("composerInput").property("text").toString(), "");
    EXPECT_EVENTUALLY(server.textsSeenBy("bob", bobChat), Contains("first line\nsecond line"));

    // The composer's tools are reached by Tab and answer Enter; Escape closes what they open.
    tabTo("Emoji");
    press(Qt::Key_Return);
    item("emojiPanel");
    press(Qt::Key_Escape);
    waitUntilGone("emojiPanel");

    // Backwards the focus goes the same way round, back to the row it came from.
    tabTo("Bob", true);
    press(Qt::Key_W, Qt::ControlModifier);
    item("Select a conversation");
}

TEST_F(KeyboardJourney, TheSignInButtonShowsItsFocusInBothLooks)
{
    startClient();
    for (const auto look : {ThemeMode::light, ThemeMode::dark}) {
        setTheme(look);
        fill("password", "secret");
        item("signIn");
        const auto before = picture();
        tabTo("Login");
        expectFocusShown(before);
    }
}

TEST_F(KeyboardJourney, TheComposersToolsAreTabbedInTheirOrderOnScreenAndShowTheirFocus)
{
    signIn("alice");
    openChat("Bob");
    for (const auto look : {ThemeMode::light, ThemeMode::dark}) {
        setTheme(look);
        click("composerInput");
        item("composerInput");
        const auto before = picture();
        // Above the text, from left to right; Shift+Tab from the text walks them back.
        const QStringList tools{
            "Emoji",        "Screenshot", "Screenshot options", "Photos and videos", "File",
            "Hold to talk", "More",       "Burn after read"};
        tabTo("Emoji", true);
        QStringList passed{focused()};
        expectFocusShown(before);
        for (int tool = 1; tool < tools.size(); ++tool) {
            press(Qt::Key_Tab);
            passed.append(focused());
            expectFocusShown(before);
        }
        EXPECT_EQ(passed, tools);
        press(Qt::Key_Tab);
        EXPECT_TRUE(item("composerInput").hasActiveFocus()) << "the text follows the tools";
    }
}

TEST_F(KeyboardJourney, TheArrowKeysMoveThroughTheInboxWhichTabEntersAndLeavesOnce)
{
    auto carol = server.as("carol");
    server.backend().state<devserver::Contacts>().befriend(server.userId("alice"), server.userId("carol"));
    carol.sendText(carol.chatWith("alice"), "From Carol");
    signIn("alice");
    item("inbox > Bob");
    item("inbox > Carol");
    auto rows = findAll("inbox > conversation-row-surface");
    std::ranges::sort(rows, {}, [](QQuickItem* row) { return row->mapToScene({}).y(); });
    std::vector<std::string> names;
    for (auto* row : rows)
        names.push_back(QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name).toStdString());
    // Each row is told by what it shows: the name, the last message, its time and the unread count.
    ASSERT_THAT(names, ElementsAre(MatchesRegex("Carol, From Carol, [0-9]+:[0-9]+, 1 unread"),
                                   MatchesRegex("Bob, From Bob, [0-9]+:[0-9]+, 1 unread")))
        << "the newest conversation is on top";

    // Tab stops at the top row only, and the arrows walk the rest in their order on screen, down and up
    // again; the conversations come first, then the file transfer and the announcements.
    tabTo("Carol");
    QStringList down{focusedFirst()};
    for (int step = 0; step < mostTabs; ++step) {
        press(Qt::Key_Down);
        if (focusedFirst() == down.last())
            break;
        down.append(focusedFirst());
    }
    EXPECT_EQ(down, QStringList({"Carol", "Bob", "File transfer", "Announcements"}));
    QStringList up{focusedFirst()};
    for (int step = 1; step < down.size(); ++step) {
        press(Qt::Key_Up);
        up.prepend(focusedFirst());
    }
    EXPECT_EQ(up, down);
    press(Qt::Key_End);
    expectFocusShownOn("Announcements", "inbox");
    press(Qt::Key_Home);
    expectFocusShownOn("Carol", "inbox");
    press(Qt::Key_Down);
    expectFocusShownOn("Bob", "inbox");

    press(Qt::Key_Tab);
    EXPECT_THAT(down, Not(Contains(focusedFirst()))) << "Tab leaves the list";
    // Back into the list, Tab returns to the row that was current.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedFirst(), "Bob");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_THAT(down, Not(Contains(focusedFirst()))) << "Shift+Tab leaves it above";
}

TEST_F(KeyboardJourney, EndAndHomeInALongInboxKeepTheFocusShownOnTheRowTheyReach)
{
    for (int group = 1; group <= 20; ++group)
        server.as("alice").createGroup(QString("Group %1").arg(group), {"bob"});
    signIn("alice");
    item("inbox > Group 20");
    tabTo("Group 20");
    // Far enough that the list makes the rows at the other end anew, or takes up again those that it kept.
    for (int round = 0; round < 2; ++round) {
        press(Qt::Key_End);
        expectFocusShownOn("Announcements", "inbox");
        press(Qt::Key_Up);
        expectFocusShownOn("File transfer", "inbox");
        press(Qt::Key_Home);
        expectFocusShownOn("Group 20", "inbox");
        EXPECT_TRUE(shows("inbox > Search")) << "the top of the list shows, with its search box";
        press(Qt::Key_Down);
        expectFocusShownOn("Group 19", "inbox");
    }
    // A change of language or look opens nothing, and leaves the focus where it was.
    press(Qt::Key_End);
    setLanguage(AppLanguage::zhCN);
    setTheme(ThemeMode::dark);
    item("inbox > 系统公告");
    expectFocusShownOn("系统公告", "inbox");
    setTheme(ThemeMode::light);
    setLanguage(AppLanguage::en);
}

/// Alice with Bob and 1,200 friends whose names begin with every letter.
class LongDirectoryKeyboardJourney : public KeyboardJourney {
protected:
    /// Opens the contacts tab and waits for the whole book.
    void openDirectory()
    {
        signIn("alice");
        ASSERT_EVENTUALLY(contactListProvider().contacts().size(), directory.size() - 1);
        click("rail > Contacts");
        item("contactsPage > " + directory.first());
    }

    /// The names of the contacts in the order of the contacts tab, the user first.
    const QStringList directory = befriendAlphabet(server);
};

TEST_F(LongDirectoryKeyboardJourney, TheArrowsReachEveryContactInOrderWithTheFocusShownAndTold)
{
    openDirectory();
    click("directory-search-box");
    // An entry row shows its ring all round, inside the list that clips it.
    const auto unfocused = picture();
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), "New friends");
    expectFocusShown(unfocused);
    // Past the entry rows, Tab stops once in the list.
    EXPECT_EQ(tabTo(directory.first()),
              QStringList({"Group chats", "Broadcast", "Blacklist", directory.first()}));
    QStringList down{focused()};
    for (int step = 1; step < directory.size() && !HasFailure(); ++step) {
        press(Qt::Key_Down);
        if (focused() == down.last())
            break;
        down.append(focused());
        expectFocusSeen();
    }
    EXPECT_EQ(down, directory);
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), directory.last()) << "Down stays at the last contact";
    QStringList up{focused()};
    for (int step = 0; step < 60; ++step) {
        press(Qt::Key_Up);
        up.prepend(focused());
        expectFocusSeen();
    }
    EXPECT_EQ(up, directory.mid(directory.size() - 61)) << "Up goes back over the letters' headers";

    press(Qt::Key_Home);
    EXPECT_EQ(focused(), directory.first());
    expectFocusSeen();
    EXPECT_TRUE(shows("contactsNewFriends")) << "the top of the list shows, with its entry rows";
    press(Qt::Key_End);
    EXPECT_EQ(focused(), directory.last());
    expectFocusSeen();
    EXPECT_TRUE(shows(QString("%1 contacts").arg(directory.size()))) << "the end of the list shows";
    // The ring is drawn, inside the row, which fills the list.
    const auto before = picture();
    press(Qt::Key_Up);
    expectFocusShown(before);
    screenshots("contacts-keyboard");

    // Tab leaves the list, and Shift+Tab comes back to the contact that was current.
    press(Qt::Key_Tab);
    EXPECT_THAT(directory, Not(Contains(focused()))) << "Tab leaves the list";
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), directory.at(directory.size() - 2));
    expectFocusSeen();
    // Above the list, its entry rows come in as the focus reaches them, and Down goes back into the list at
    // the contact below them.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "Blacklist");
    expectFocusSeen();
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), directory.first());
    expectFocusSeen();
}

TEST_F(LongDirectoryKeyboardJourney, TabStopsOnlyAtWhatShowsOnceTheLetterIndexHasMovedTheList)
{
    openDirectory();
    click("directory-letter-Z");
    item("contactsPage > letter:Z");
    // Backwards round the window into the list, its stop is a contact that shows.
    click("directory-search-box");
    for (int tab = 0; tab < mostTabs && !directory.contains(focused()); ++tab)
        press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(focused().startsWith('Z')) << focused().toStdString();
    expectFocusSeen();
    // Round the whole window from the search box and back to it: every stop shows, the entry rows too,
    // which the list brings in, and the list is one stop.
    click("directory-search-box");
    QStringList passed;
    for (int tab = 0; tab < mostTabs && (passed.isEmpty() || focused() != "Search"); ++tab) {
        press(Qt::Key_Tab);
        passed.append(focused());
        if (focused() != "Search")
            expectFocusSeen();
    }
    EXPECT_EQ(std::ranges::count_if(passed, [&](const QString& name) { return directory.contains(name); }), 1)
        << passed.join(" | ").toStdString();
    EXPECT_EQ(passed.last(), "Search");

    // A search starts the list and its stop at the top again, without headers to pass over.
    tabTo(directory.first());
    press(Qt::Key_End);
    fill("directory-search-box", "Za11");
    item("contactsPage > Za1195");
    EXPECT_EQ(tabTo("Za1117"), QStringList({"Clear search", "Za1117"}));
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), "Za1143");
    press(Qt::Key_End);
    EXPECT_EQ(focused(), "Za1195");
    expectFocusSeen();
}

TEST_F(LongDirectoryKeyboardJourney, TheBroadcastPickerReachesAndTicksEveryFriendFromOneTabStop)
{
    openDirectory();
    QStringList friends;
    for (const auto& contact : contactListProvider().contacts())
        friends.append(contact.name);
    ASSERT_EQ(friends.size(), directory.size() - 1);
    click("contactsBroadcast");
    item("broadcastRecipients > " + friends.first());
    tabTo(friends.first());
    expectFocusSeen();
    expectWalksRows(friends);

    // Space and Enter tick the friend reached, and the reader is told so.
    press(Qt::Key_Space);
    EXPECT_EVENTUALLY(textOf("broadcastSend"), "Send (1)");
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    EXPECT_EVENTUALLY(textOf("broadcastSend"), "Send (2)");
    EXPECT_EQ(focused(), friends.at(friends.size() - 2));
    expectFocusSeen();
    const auto* face = QAccessible::queryAccessibleInterface(window().activeFocusItem());
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->state().checked) << "the friend ticked by the keyboard reads as checked";

    // Round the whole dialog: the list is one stop, every stop shows, and Shift+Tab comes back to the friend.
    QStringList passed;
    for (int tab = 0; tab < mostTabs && (passed.isEmpty() || !friends.contains(focused())); ++tab) {
        press(Qt::Key_Tab);
        passed.append(focused());
        expectFocusSeen();
    }
    EXPECT_EQ(std::ranges::count_if(passed, [&](const QString& name) { return friends.contains(name); }), 1)
        << passed.join(" | ").toStdString();
    EXPECT_EQ(focused(), friends.at(friends.size() - 2)) << passed.join(" | ").toStdString();
    screenshots("broadcast-keyboard");
}

TEST_F(LongDirectoryKeyboardJourney, ThePeoplePickerReachesAndTicksEveryFriendFromOneTabStop)
{
    signIn("alice");
    ASSERT_EVENTUALLY(contactListProvider().contacts().size(), directory.size() - 1);
    QStringList friends;
    for (const auto& contact : contactListProvider().contacts())
        friends.append(contact.name);
    click("createMenu");
    click("Create group");
    item("people > " + friends.first());
    tabTo(friends.first());
    expectFocusSeen();
    expectWalksRows(friends);
    press(Qt::Key_Space);
    item("chosenPeople > " + friends.last());
    const auto* face = QAccessible::queryAccessibleInterface(window().activeFocusItem());
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->state().checked) << "the friend ticked by the keyboard reads as checked";
    press(Qt::Key_Home);
    press(Qt::Key_Return);
    item("chosenPeople > " + friends.first());
    EXPECT_EQ(focused(), friends.first());
    expectFocusSeen();
}

TEST_F(KeyboardJourney, ThePeoplePickerIsOneTabStopAfterEndAndHomeAndShiftTabGoesRoundTheSheet)
{
    // More friends than the sheet shows, so that End and Home take rows up again for others.
    auto& contacts = server.backend().state<devserver::Contacts>();
    for (int number = 1; number <= 20; ++number)
        contacts.befriend(server.userId("alice"), server.addUser(QString("hiker%1").arg(number)).uuid);
    signIn("alice");
    ASSERT_EVENTUALLY(contactListProvider().contacts().size(), 21);
    QStringList friends;
    for (const auto& contact : contactListProvider().contacts())
        friends.append(contact.name);
    click("createMenu");
    click("Create group");
    item("people > " + friends.first());
    const auto inSheet = [&] {
        auto* control = window().activeFocusItem();
        return control && item("CreateGroupSheet").isAncestorOf(control);
    };
    tabTo(friends.first());
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), friends.at(1));
    press(Qt::Key_End);
    EXPECT_EQ(focused(), friends.last());
    press(Qt::Key_Home);
    EXPECT_EQ(focused(), friends.first());
    expectFocusSeen();
    screenshots("people-picker-keyboard");

    // Tab leaves the list at once, round to the sheet's first control, and comes back to the list only once.
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), "Cancel");
    QStringList round{focused()};
    for (int tab = 0; tab < mostTabs && (round.size() == 1 || focused() != "Cancel"); ++tab) {
        press(Qt::Key_Tab);
        round.append(focused());
        EXPECT_TRUE(inSheet()) << focused().toStdString() << " lies outside the sheet";
    }
    EXPECT_EQ(std::ranges::count_if(round, [&](const QString& name) { return friends.contains(name); }), 1)
        << round.join(" | ").toStdString();

    // Shift+Tab at Cancel goes on backwards, round to the friend, and back through the same stops.
    QStringList back{focused()};
    for (int tab = 0; tab < mostTabs && (back.size() == 1 || focused() != "Cancel"); ++tab) {
        press(Qt::Key_Tab, Qt::ShiftModifier);
        back.prepend(focused());
        EXPECT_TRUE(inSheet()) << focused().toStdString() << " lies outside the sheet";
    }
    EXPECT_EQ(back, round);
    EXPECT_EQ(back.at(back.size() - 2), friends.first()) << back.join(" | ").toStdString();
}

TEST_F(LongDirectoryKeyboardJourney, TheBlacklistReachesEveryBlockedUserFromOneTabStop)
{
    // All of them blocked, the latest first on the list.
    auto& blocks = server.backend().state<devserver::Blocks>();
    QStringList buttons;
    for (int number = 0; number < 1'200; ++number) {
        const auto id = server.userId(QString("mate%1").arg(number));
        blocks.block(server.userId("alice"), id);
        buttons.prepend("unblock_" + id);
    }
    signIn("alice");
    click("rail > Contacts");
    click("contactsBlacklist");
    item("blockedUsers > Za1195");
    for (int tab = 0; tab < mostTabs && reached(true) != buttons.first(); ++tab)
        press(Qt::Key_Tab);
    ASSERT_EQ(reached(true), buttons.first());
    expectFocusSeen();
    expectWalksRows(buttons, true);
    press(Qt::Key_Tab);
    EXPECT_FALSE(reached(true).startsWith("unblock_")) << "Tab leaves the list";
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(reached(true), buttons.last());
    expectFocusSeen();
}

TEST_F(KeyboardJourney, TheGroupChatsOfTheContactsHubAreReachedFromOneTabStop)
{
    QStringList groups;
    for (int number = 1; number <= 80; ++number) {
        groups.prepend(QString("Group %1").arg(number, 2, 10, QChar('0')));
        bob.createGroup(groups.first(), {"alice"});
    }
    signIn("alice");
    click("rail > Contacts");
    click("contactsGroups");
    item("hubGroups > " + groups.first());
    tabTo(groups.first());
    expectFocusSeen();
    expectWalksRows(groups);
    press(Qt::Key_Tab);
    EXPECT_THAT(groups, Not(Contains(focused()))) << "Tab leaves the list";
}

TEST_F(KeyboardJourney, TheGroupsInCommonAreReachedFromOneTabStop)
{
    for (int number = 1; number <= 40; ++number)
        bob.createGroup(QString("Group %1").arg(number, 2, 10, QChar('0')), {"alice"});
    signIn("alice");
    router().push(makeAddress({"user", server.userId("bob")}, {{"name", "bob"}}));
    click("contactDetails");
    click("commonGroups");
    item("CommonGroupsPage > Group 01");
    QStringList groups;
    for (const auto& entry : find("CommonGroupsPage > commonGroupList")->property("model").toList())
        groups.append(entry.toMap().value("name").toString());
    ASSERT_EQ(groups.size(), 40);
    tabTo(groups.first());
    expectFocusSeen();
    expectWalksRows(groups);
    press(Qt::Key_Tab);
    EXPECT_THAT(groups, Not(Contains(focused()))) << "Tab leaves the list";
}

TEST_F(KeyboardJourney, TheFriendRequestsAreReachedFromOneTabStopPastThoseAnswered)
{
    auto& contacts = server.backend().state<devserver::Contacts>();
    for (int number = 0; number < 300; ++number) {
        contacts.requests.append({.id = 5'000 + number,
                                  .fromId = server.addUser(QString("asker%1").arg(number)).uuid,
                                  .toId = server.userId("alice"),
                                  .message = QString("Hi %1").arg(number),
                                  .status = number % 5 == 1 ? "rejected" : "pending"});
    }
    signIn("alice");
    click("rail > Contacts");
    click("contactsNewFriends");
    item("friendRequests > Hi 299");
    const auto waiting = listed("friendRequests", "declineRequest_", "decidable");
    ASSERT_EQ(waiting.size(), 240);
    for (int tab = 0; tab < mostTabs && reached(true) != waiting.first(); ++tab)
        press(Qt::Key_Tab);
    ASSERT_EQ(reached(true), waiting.first());
    expectFocusSeen();
    expectWalksRows(waiting, true);
    // Tab goes on to the second button of the request reached, named with whose it is, and then leaves the
    // list.
    const auto accept =
        QString("Accept: Asker%1").arg(QString(waiting.last()).remove("declineRequest_").toInt() - 5'000);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), accept);
    expectFocusSeen();
    press(Qt::Key_Tab);
    EXPECT_FALSE(reached(true).startsWith("declineRequest_")) << "Tab leaves the list";
    EXPECT_NE(focused(), accept);
}

TEST_F(KeyboardJourney, TheRequestsToJoinAGroupAreReachedFromOneTabStop)
{
    const auto group = server.as("alice").createGroup("Hikers", {"bob"});
    auto& chat = server.chat(group);
    chat.isPublic = chat.joinApproval = true;
    for (int number = 0; number < 80; ++number) {
        chat.joinRequests.append({.id = QString("join%1").arg(number),
                                  .userId = server.addUser(QString("hopeful%1").arg(number)).uuid,
                                  .createdAt = Clock::now().addSecs(-60 * number)});
    }
    signIn("alice");
    router().push(makeAddress({"group", group, "profile"}, {{"name", "Hikers"}}));
    click("seeAllMembers");
    click("joinRequestsCell");
    item("joinRequestList > Hopeful0");
    const auto requests = listed("joinRequestList", "reject_");
    ASSERT_EQ(requests.size(), 80);
    for (int tab = 0; tab < mostTabs && reached(true) != requests.first(); ++tab)
        press(Qt::Key_Tab);
    ASSERT_EQ(reached(true), requests.first());
    expectFocusSeen();
    expectWalksRows(requests, true);
    press(Qt::Key_Tab);
    EXPECT_EQ(reached(true), QString(requests.last()).replace("reject_", "approve_"));
    expectFocusSeen();
    press(Qt::Key_Tab);
    EXPECT_FALSE(reached(true).startsWith("reject_") || reached(true).startsWith("approve_"))
        << "Tab leaves the list";
}

TEST_F(KeyboardJourney, TheMembersOfALargeGroupAreReachedFromOneTabStopAPageAtATime)
{
    const auto group = devserver::addCrowdGroup(server.backend(), "Trail Club", server.userId("alice"),
                                                {server.userId("bob")}, 450)
                           .uuid;
    signIn("alice");
    router().push(makeAddress({"group", group, "profile"}, {{"name", "Trail Club"}}));
    click("seeAllMembers");
    item("memberList > Alice");
    const auto firstPage = listed("memberList", "member_");
    ASSERT_LT(firstPage.size(), 450);
    click("memberSearch");
    press(Qt::Key_Tab);
    expectFocusSeen();
    expectWalksRows(firstPage, true);

    // Past the last member loaded, Tab reaches the button that loads more, and the first member that comes
    // takes the focus from it, as the button moves down out of view.
    press(Qt::Key_Tab);
    EXPECT_EQ(reached(true), "loadMoreMembers");
    expectFocusSeen();
    press(Qt::Key_Return);
    ASSERT_EVENTUALLY(listed("memberList", "member_").size() > firstPage.size(), true);
    const auto more = listed("memberList", "member_");
    EXPECT_EQ(more.mid(0, firstPage.size()), firstPage);
    EXPECT_EVENTUALLY(reached(true), more.at(firstPage.size()));
    expectFocusSeen();
    press(Qt::Key_Up);
    EXPECT_EQ(reached(true), firstPage.last());
    expectFocusSeen();
    press(Qt::Key_End);
    EXPECT_EQ(reached(true), more.last());
    expectFocusSeen();
}

TEST_F(KeyboardJourney, TheMessagesFoundInAGroupAreReachedFromOneTabStop)
{
    const auto group = bob.createGroup("Hikers", {"alice"});
    QStringList notes;
    for (int number = 1; number <= 60; ++number) {
        notes.prepend(QString("Cabin note %1").arg(number));
        bob.sendText(group, notes.first());
    }
    signIn("alice");
    router().push(makeAddress({"group", group, "profile"}, {{"name", "Hikers"}}));
    wheel("GroupProfilePage", -10);
    click("groupSearch");
    fill("messageQuery", "cabin");
    item("messageHits > " + notes.first());
    const auto hits = chatHitNames(item("messageHits"));
    ASSERT_EQ(hits.size(), notes.size());
    for (int hit = 0; hit < hits.size(); ++hit)
        EXPECT_EQ(hits[hit].section(", ", 0, 1), "Bob, " + notes[hit]) << "the newest first";
    // Down from the query goes into the hits, the newest first, and Tab passes them as one stop.
    press(Qt::Key_Down);
    expectFocusSeen();
    expectWalksRows(hits);
    press(Qt::Key_Tab);
    EXPECT_THAT(hits, Not(Contains(focused()))) << "Tab leaves the list";
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), hits.last());
    expectFocusSeen();
}

TEST_F(KeyboardJourney, TheSubscribersOfALargeChannelAreReachedFromOneTabStop)
{
    QStringList readers{"alice", "bob"};
    for (int number = 0; number < 60; ++number)
        readers.append(server.addUser(QString("reader%1").arg(number)).username);
    const auto channel = server.as("carol").createChannel("Trail news", readers);
    server.chat(channel).member(server.userId("alice")).role = devserver::Role::admin;
    signIn("alice");
    router().push(makeAddress({"channel", channel, "profile"}, {{"name", "Trail news"}}));
    click("channelSubscribers");
    item("subscriberList > Carol");
    const auto subscribers = listed("subscriberList", "subscriber_");
    ASSERT_GE(subscribers.size(), 60);
    click("subscriberSearch");
    press(Qt::Key_Tab);
    expectFocusSeen();
    expectWalksRows(subscribers, true);
    press(Qt::Key_Tab);
    EXPECT_FALSE(reached(true).startsWith("subscriber_")) << "Tab leaves the list";
}

TEST_F(LongDirectoryKeyboardJourney, TheFriendToSendACardToIsChosenFromOneTabStop)
{
    signIn("alice");
    ASSERT_EVENTUALLY(contactListProvider().contacts().size(), directory.size() - 1);
    router().push(makeAddress({"user", server.userId("bob")}, {{"name", "bob"}}));
    click("profileMore");
    click("Share Contact");
    click("Send Card to Friend");
    item("friendSelector > Aa0000");
    QStringList friends;
    for (const auto& entry : item("friendSelector").property("model").toList())
        friends.append(entry.toMap().value("name").toString());
    ASSERT_GE(friends.size(), 1'200);
    tabTo(friends.first());
    expectFocusSeen();
    expectWalksRows(friends);
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    item(QString("Bob's card sent to %1").arg(friends.at(friends.size() - 2)));
}

/// The same directory, read over the accessibility bus as a screen reader reads it.
class LongDirectoryReader : public ScreenReader {
protected:
    LongDirectoryReader()
    {
        server.backend().state<devserver::Contacts>().befriend(server.userId("alice"), server.userId("bob"));
    }

    const QStringList directory = befriendAlphabet(server);
};

TEST_F(LongDirectoryReader, TheContactThatTheKeysReachIsToldFocusedAndShowing)
{
    signIn("alice");
    ASSERT_EVENTUALLY(contactListProvider().contacts().size(), directory.size() - 1);
    click("rail > Contacts");
    item("contactsPage > " + directory.first());
    click("directory-search-box");
    // A reader is told of one focused contact, the one that the keys reached, and it shows.
    const auto expectFocusTold = [&](const QString& reached) {
        QStringList focusedContacts;
        for (const auto& object : readTree()) {
            if (directory.contains(object.name) && (object.states & focusedState))
                focusedContacts.append(object.name + (object.isShowing() ? "" : " unseen"));
        }
        EXPECT_THAT(focusedContacts, ElementsAre(reached));
    };
    // Past the entry rows to the list's one stop, then to its end and one up.
    for (int tab = 0; tab < 5; ++tab)
        press(Qt::Key_Tab);
    expectFocusTold(directory.first());
    press(Qt::Key_End);
    expectFocusTold(directory.last());
    press(Qt::Key_Up);
    expectFocusTold(directory.at(directory.size() - 2));
}

/// Fifteen texts of Bob's about a lake, which Alice finds by its name, read over the accessibility bus by a
/// reader that keeps what it is told.
class FoundMessagesReader : public ScreenReader {
protected:
    FoundMessagesReader()
    {
        server.backend().state<devserver::Contacts>().befriend(server.userId("alice"), server.userId("bob"));
        for (int number = 1; number <= 15; ++number)
            bob.sendText(bobChat, QString("Lake walk %1").arg(number));
    }

    /// Presses the key and tells what the reader heard of the control that took the focus, which it keeps as
    /// focused and showing, with the control's ring drawn.
    QString hear(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(key, modifiers);
        if (!window().activeFocusItem())
            return {};
        const auto [control, heard] = toldFocusShowing();
        if (!control->inherits("QQuickTextInput"))
            EXPECT_TRUE(control->property("visualFocus").toBool()) << heard.toStdString() << " shows no ring";
        return heard;
    }

    /// From the first of the hits, which has the focus: Down reaches each in turn and no further, Home the
    /// first and End the last, each heard as it reads.
    void expectWalkedAndHeard(const QStringList& hits)
    {
        QStringList down{hits.first()};
        for (int step = 1; step < hits.size() && !HasFailure(); ++step)
            down.append(hear(Qt::Key_Down));
        EXPECT_EQ(down, hits);
        EXPECT_EQ(hear(Qt::Key_Down), hits.last()) << "Down stays at the last";
        EXPECT_EQ(hear(Qt::Key_Home), hits.first());
        EXPECT_EQ(hear(Qt::Key_End), hits.last());
    }

    /// Expects the focused hit to be read again in Chinese, as it is worded there.
    void expectHeardInChinese(const QString& hit)
    {
        setLanguage(AppLanguage::zhCN);
        EXPECT_EVENTUALLY(kept->name(kept->focusedPath()), QString(hit).replace(", ", "，"));
        setLanguage(AppLanguage::en);
    }

    Actor bob = server.as("bob");
    const QString bobChat = bob.chatWith("alice");
};

TEST_F(FoundMessagesReader, TheMessagesFoundInAChatAreOneTabStopAndHeardWithWhoseTheyAreWhatTheySayAndWhen)
{
    signIn("alice");
    openChat("Bob");
    click("chatMore");
    item("ConversationInfoPage > Pin chat");
    // From the keyboard, as the rest.
    const auto focusedName = [&] {
        auto* control = window().activeFocusItem();
        auto* face = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
        return face ? face->text(QAccessible::Name) : QString();
    };
    for (int tab = 0; tab < 40 && focusedName() != "Search"; ++tab)
        press(Qt::Key_Tab);
    press(Qt::Key_Return);
    item("Enter keywords to search messages");
    listen();
    type("lake");
    item("messageHits > Lake walk 15");
    const auto hits = chatHitNames(item("messageHits"));
    ASSERT_EQ(hits.size(), 15);
    EXPECT_EQ(hits.first().section(", ", 0, 1), "Bob, Lake walk 15");

    // Down from Clear goes into the hits at the newest.
    EXPECT_EQ(hear(Qt::Key_Tab), "Clear");
    EXPECT_EQ(hear(Qt::Key_Down), hits.first());
    expectWalkedAndHeard(hits);
    EXPECT_THAT(hits, Not(Contains(hear(Qt::Key_Tab)))) << "Tab leaves the list";
    EXPECT_EQ(hear(Qt::Key_Tab, Qt::ShiftModifier), hits.last());
    screenshots("chat-search-keyboard");
    expectHeardInChinese(hits.last());
}

TEST_F(FoundMessagesReader,
       TheMessagesFoundInEveryChatAreOneTabStopAndHeardWithWhoseTheyAreWhatTheySayAndWhen)
{
    signIn("alice");
    // Stored on this device, where this search looks.
    openChat("Bob");
    item("messageList > Lake walk 15");
    listen();
    click("inbox-search-box");
    type("lake");
    item("globalSearchResults > Chat History");
    QStringList hits;
    for (const auto& row : rowsOf(item("globalSearchResults"))) {
        if (row["kind"] == "message")
            hits.append(QString("Bob, %1, %2")
                            .arg(row["before"].toString() + row["match"].toString() + row["after"].toString(),
                                 row["time"].toString()));
    }
    ASSERT_EQ(hits.size(), 15);

    // The first Tab into the list stops at the first message found, past the section's title.
    EXPECT_EQ(hear(Qt::Key_Tab), "Clear");
    EXPECT_EQ(hear(Qt::Key_Tab), "Cancel");
    EXPECT_EQ(hear(Qt::Key_Tab), hits.first());
    expectWalkedAndHeard(hits);
    EXPECT_THAT(hits, Not(Contains(hear(Qt::Key_Tab)))) << "Tab leaves the list";
    EXPECT_EQ(hear(Qt::Key_Tab, Qt::ShiftModifier), hits.last());

    // Down from Clear goes into the list at its first message, above which Up goes nowhere.
    EXPECT_EQ(hear(Qt::Key_Tab, Qt::ShiftModifier), "Cancel");
    EXPECT_EQ(hear(Qt::Key_Tab, Qt::ShiftModifier), "Clear");
    EXPECT_EQ(hear(Qt::Key_Down), hits.first());
    EXPECT_EQ(hear(Qt::Key_Up), hits.first());
    EXPECT_EQ(hear(Qt::Key_Down), hits.at(1));
    screenshots("global-search-keyboard");
    expectHeardInChinese(hits.at(1));
}

TEST_F(KeyboardJourney, TabFollowsTheOrderOnScreenInTheShellAndTheConversation)
{
    bob.sendText(bobChat, "one");
    bob.sendText(bobChat, "two");
    bob.sendText(bobChat, "three");
    signIn("alice");
    item("inbox > Bob");
    // The list's bar stands above its search box and its rows.
    const auto beforeMore = tabTo("More");
    EXPECT_THAT(beforeMore, Not(Contains("Search")));
    EXPECT_TRUE(std::ranges::none_of(beforeMore, [](const QString& name) { return name.startsWith("Bob"); }));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), "Search");

    // The messages from the oldest at the top down to the newest, and backwards the other way round.
    openChat("Bob");
    item("messageList > three");
    tabTo("From Bob");
    QStringList down{focused()};
    for (int tab = 0; tab < 3; ++tab) {
        press(Qt::Key_Tab);
        down.append(focused());
    }
    EXPECT_EQ(down, QStringList({"From Bob", "one", "two", "three"}));
    QStringList up{focused()};
    for (int tab = 0; tab < 3; ++tab) {
        press(Qt::Key_Tab, Qt::ShiftModifier);
        up.prepend(focused());
    }
    EXPECT_EQ(up, down);
}

TEST_F(KeyboardJourney, TabVisitsOnlyWhatShowsOfTheConversationAndTheListFollowsTheFocus)
{
    const QJsonObject voice{{"url", devserver::storeUpload(server.backend(), "voices", "a.m4a", "voice")},
                            {"duration", 4900}};
    const auto voiceId =
        bob.sendText(bobChat, {},
                     {{"type", int(WireType::voice)}, {"content", QJsonObject{{"voice", voice}}}})["msg_id"]
            .toString();
    const auto texts = bobSendsTexts(12);
    signIn("alice");
    openChat("Bob");
    auto& list = item("messageList");
    item("messageList > " + texts.last());
    const auto view = list.mapRectToScene(QRectF(0, 0, list.width(), list.height()));
    // Moves the list by the distance, as the scroll bar does.
    const auto move = [&](qreal distance) {
        list.setProperty("contentY", list.property("contentY").toReal() + distance);
        settle();
    };

    // The voice message just out above the top: only the last pixels of its row show, none of its controls.
    list.setProperty("contentY", 0);
    settle();
    auto& row = item("message-" + voiceId);
    move(row.mapToItem(&list, QPointF()).y() + row.height() - 3);
    const auto voicePlace = row.findChild<QQuickItem*>("voiceBubble")->mapRectToScene(QRectF(0, 0, 1, 1));
    ASSERT_LT(voicePlace.bottom(), view.top()) << "the fixture hides the voice message's controls";

    // From the composer round the window into the list: what Tab reaches there shows, from the voice
    // message down to the newest text, and none of the rows above.
    click("composerInput");
    QStringList visited;
    for (int tab = 0; tab < mostTabs && !focusInList(); ++tab)
        press(Qt::Key_Tab);
    for (int tab = 0; tab < mostTabs && focusInList(); ++tab) {
        visited.append(focused());
        EXPECT_TRUE(view.contains(*focusInList())) << focused().toStdString() << " is out of view";
        press(Qt::Key_Tab);
    }
    // The newest texts lie below the view at first; the list brings each in as the focus reaches it.
    EXPECT_EQ(visited, QStringList({"Play voice message", "Text"}) + texts);

    // The newest text half below the bottom: backwards from the composer, the list brings it up whole.
    move(1e6);
    move(rectOf("messageList > " + texts.last()).center().y() - view.bottom());
    click("composerInput");
    for (int tab = 0; tab < mostTabs && !focusInList(); ++tab)
        press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), texts.last());
    ASSERT_TRUE(focusInList());
    EXPECT_TRUE(view.contains(*focusInList())) << "the newest text is out of view";
}

TEST_F(KeyboardJourney, ShiftTabAndTabPassTheEdgesOfTheViewToEveryMessageAndOlderPagesComeOnTheWay)
{
    // Three pages, and the fixture's text the oldest of all.
    const auto texts = QStringList{"From Bob"} + bobSendsTexts(75);
    signIn("alice");
    openChat("Bob");
    auto& list = item("messageList");
    item("messageList > " + texts.last());
    const auto view = list.mapRectToScene(QRectF(0, 0, list.width(), list.height()));
    // Each press moves the focus on by one message, shown whole, and a screen reader finds it among the
    // list's objects, all of which show.
    const auto step = [&](bool backwards) {
        const auto before = focused();
        press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EVENTUALLY(focused(), Ne(before)) << "the focus stays on " << before.toStdString();
        const auto place = focusInList();
        if (!place)
            return false;
        EXPECT_TRUE(view.contains(*place)) << focused().toStdString() << " is out of view";
        auto* tree = QAccessible::queryAccessibleInterface(&list);
        bool told = false;
        for (auto* face = QAccessible::queryAccessibleInterface(window().activeFocusItem()); face && !told;
             face = face->parent())
            told = tree->indexOfChild(face) >= 0;
        EXPECT_TRUE(told) << focused().toStdString() << " is not in the list's tree";
        for (int child = 0; child < tree->childCount(); ++child)
            EXPECT_TRUE(tree->rect().intersects(tree->child(child)->rect()))
                << tree->child(child)->text(QAccessible::Name).toStdString() << " is told but out of view";
        return true;
    };

    // Backwards from the composer, up past the top of the view. The page above the newest is asked for on
    // the way, as scrolling asks for it, and the focus waits for it at the oldest message loaded so far.
    server.faults().hold("GET /message/list");
    const auto oldestOfNewestPage = texts.at(texts.size() - 30);
    click("composerInput");
    QStringList up;
    for (int tab = 0; tab < 2 * texts.size() && (up.isEmpty() || focusInList()); ++tab) {
        if (focused() == oldestOfNewestPage) {
            ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
            press(Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(focused(), oldestOfNewestPage) << "the focus leaves before the older page is in";
            server.faults().release();
            EXPECT_EVENTUALLY(focused(), texts.at(texts.size() - 31));
            up.prepend(focused());
        }
        if (step(true))
            up.prepend(focused());
    }
    EXPECT_EQ(up, texts);
    EXPECT_FALSE(focusInList()) << "Shift+Tab leaves at the oldest message";

    // And down again, in the order on screen, to the newest; then the focus leaves the list.
    tabTo("From Bob");
    QStringList down{focused()};
    for (int tab = 0; tab < 2 * texts.size() && step(false); ++tab)
        down.append(focused());
    EXPECT_EQ(down, texts);
    EXPECT_FALSE(focusInList()) << "Tab leaves at the newest message";
}

TEST_F(KeyboardJourney, TabReachesTheSwitchToAPhoneNumberBetweenTheNameAndThePassword)
{
    startClient();
    fill("username", "alice");
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), "Phone");
    press(Qt::Key_Tab);
    EXPECT_TRUE(item("password").hasActiveFocus());
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "Phone");
    // The switch works from the keyboard: the field takes a phone number, and the switch leads back.
    press(Qt::Key_Space);
    EXPECT_EQ(item("username").property("text").toString(), "");
    EXPECT_EQ(focused(), "Username");
}

TEST_F(KeyboardJourney, WhatIsTypedAfterTabGoesToTheControlWithTheRingNotToTheFieldAroundIt)
{
    startClient();
    // The name, Tab and the password, as a user types them: Tab rings the switch inside the name's field, and
    // the password typed next must not land in the field, where it shows in clear. The same for the eye
    // inside the password's field.
    const struct {
        const char* field;
        const char* typed;
        const char* inside;
    } fields[] = {{"username", "alice", "Phone"}, {"password", "jorvex123", "Show password"}};
    for (const auto& [field, typed, inside] : fields) {
        SCOPED_TRACE(field);
        fill(field, typed);
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), inside);
        auto* control = window().activeFocusItem();
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->property("visualFocus").toBool()) << "the keys go where no ring shows";
        type("jorvex123");
        press(Qt::Key_Backspace);
        EXPECT_EQ(item(field).property("text").toString(), typed);
        EXPECT_EQ(window().activeFocusItem(), control);
        screenshots(QString("sign-in-typed-after-tab-from-") + field);
    }
    // Past the switch, the password goes into its own field.
    click("username");
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    type("secret1");
    EXPECT_EQ(item("password").property("text").toString(), "jorvex123secret1");
    EXPECT_EQ(item("username").property("text").toString(), "alice");
}

TEST_F(KeyboardJourney, TheSettingsAreOpenedWalkedAndChangedFromTheKeyboard)
{
    signIn("alice");
    item("inbox > Bob");
    press(Qt::Key_Comma, Qt::ControlModifier);
    tabTo("Settings");
    press(Qt::Key_Space);
    item("settingsList");
    tabTo("Notifications");
    press(Qt::Key_Return);
    tabTo("Private Messages");
    auto& row = *window().activeFocusItem();
    const auto before = row.property("selected").toBool();
    press(Qt::Key_Space);
    EXPECT_EVENTUALLY(row.property("selected").toBool(), !before);
    press(Qt::Key_Escape);
    waitUntilGone("Private Messages");
}

TEST_F(KeyboardJourney, AMessageAndTheMediaViewerOfferTheirActionsToTheMenuKey)
{
    // The fixture's text comes first, then the picture.
    sendPicture(server, bob, bobChat);
    signIn("alice");
    openChat("Bob");
    item("imageBubble");

    // Backwards from the composer, the picture is the first stop above it, and Bob's text the next.
    tabTo("Photo", true);
    press(Qt::Key_Menu);
    item("messageMenu");
    press(Qt::Key_Escape);
    waitUntilGone("messageMenu");
    tabTo("From Bob", true);
    press(Qt::Key_Menu);
    item("messageMenu");
    tabTo("Copy");
    press(Qt::Key_Return);
    waitUntilGone("messageMenu");
    // The copy is made by the menu's caller once the menu has given its answer.
    EXPECT_EVENTUALLY(QGuiApplication::clipboard()->text(), "From Bob");
    tabTo("Photo");

    press(Qt::Key_Return);
    item("ConversationMediaViewer");
    press(Qt::Key_Menu);
    item("Forward to a chat");
    press(Qt::Key_Escape);
    waitUntilGone("Forward to a chat");
    press(Qt::Key_Escape);
    waitUntilGone("ConversationMediaViewer");
}

TEST_F(KeyboardJourney, TheMenuKeySlidesOutATouchRowsActionsAndEscapeSlidesThemBack)
{
    signIn("alice");
    router().show({"Jorvex.Inbox/ChatPage"});
    waitUntilGone("rail");
    item("inbox > Bob");
    tabTo("Bob");
    press(Qt::Key_Menu);
    ASSERT_EVENTUALLY(focused(), "Read");
    press(Qt::Key_Escape);
    waitUntilGone("Read");
    ASSERT_EVENTUALLY(focusedFirst(), "Bob") << "the row takes the focus back, and the page stays";

    press(Qt::Key_Menu);
    tabTo("Mute");
    press(Qt::Key_Space);
    EXPECT_EVENTUALLY(server.chat(bobChat).member(server.userId("alice")).notificationsOff, true);
    waitUntilGone("Mute");
    EXPECT_EVENTUALLY(focusedFirst(), "Bob");
}

TEST_F(KeyboardJourney, EscapeLeavesTheDevicesAndScanPagesAsTheirBackButtonsDo)
{
    signIn("alice");
    openChat("Bob");
    ASSERT_EVENTUALLY(item("composerInput").hasActiveFocus(), true);
    router().push("/scan");
    item("QRScannerPage");
    press(Qt::Key_Escape);
    waitUntilGone("QRScannerPage");
    router().push("/settings/devices");
    item("DevicesPage");
    press(Qt::Key_Escape);
    waitUntilGone("DevicesPage");
    press(Qt::Key_Comma, Qt::ControlModifier);
    tabTo("Settings");
    press(Qt::Key_Space);
    item("settingsList");
    click("settingsList > Devices");
    click("DevicesPage > Scan QR Code");
    item("QRScannerPage");

    press(Qt::Key_Escape);
    waitUntilGone("QRScannerPage");
    item("DevicesPage");
    press(Qt::Key_Escape);
    waitUntilGone("DevicesPage");
    item("settingsList");
}

TEST_F(KeyboardJourney, KeysThatComeWithTheEscapeThatClosesAPageGoWhereTheFocusComesBack)
{
    signIn("alice");
    openChat("Bob");
    ASSERT_EVENTUALLY(item("composerInput").hasActiveFocus(), true);

    // A busy window has the keys typed meanwhile all at once, the Escape among them. What comes after it is
    // typed into the composer that gets the focus back.
    router().push("/scan");
    item("QRScannerPage");
    handAtOnce(window(), {{Qt::Key_Escape, {}}, {Qt::Key_H, "h"}, {Qt::Key_I, "i"}});
    waitUntilGone("QRScannerPage");
    ASSERT_EVENTUALLY(item("composerInput").hasActiveFocus(), true);
    EXPECT_EQ(item("composerInput").property("text").toString(), "hi");

    // A second Escape leaves the page under the first, as it does when pressed on its own.
    router().push("/settings/devices");
    item("DevicesPage");
    router().push("/scan");
    item("QRScannerPage");
    handAtOnce(window(), {{Qt::Key_Escape, {}}, {Qt::Key_Escape, {}}});
    waitUntilGone("QRScannerPage");
    waitUntilGone("DevicesPage");
    EXPECT_EVENTUALLY(item("composerInput").hasActiveFocus(), true);
}

/// Alice with money and a PIN, who pays Bob from the composer's menu.
class PayingKeyboardJourney : public KeyboardJourney {
protected:
    static constexpr auto pin = "135790";

    PayingKeyboardJourney() { server.fundWallet("alice", 100'00, pin); }
};

TEST_F(PayingKeyboardJourney, KeysTypedOnAsAPageOrSheetClosesReachWhatItMadeAndThePinDialog)
{
    signIn("alice");
    openChat("Bob");
    ASSERT_EVENTUALLY(item("composerInput").hasActiveFocus(), true);

    // Each tool of the menu, the keys that choose it there, the page that it opens once the wallet has
    // answered, and the request that pays.
    const struct {
        const char* what;
        QList<Qt::Key> choice;
        QString page;
        QString paid;
    } tools[] = {
        {"transfer", {Qt::Key_Down}, "TransferPage", "POST /wallet/v2/transfer/send"},
        {"red packet",
         {Qt::Key_Right, Qt::Key_Right},
         "SendRedPacketPage",
         "POST /wallet/v2/red-packet/send"},
    };
    for (const auto language : {AppLanguage::zhCN, AppLanguage::en}) {
        setLanguage(language);
        for (const auto& [what, choice, page, paid] : tools) {
            SCOPED_TRACE(std::string(what) + " in " + languageCode(language).toStdString());
            const auto paidBefore = server.requestCount(paid);
            tabTo(localized("more"), true);
            press(Qt::Key_Space);
            item("toolsMenu");
            // Keys typed while the wallet is asked wait for the page that opens once it has answered: Tab
            // reaches the amount there and Space opens its keypad, rather than both acting on the composer
            // under the page.
            server.faults().hold("GET /wallet/settings");
            for (const auto key : choice)
                press(key);
            press(Qt::Key_Return);
            ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
            press(Qt::Key_Tab);
            press(Qt::Key_Space);
            server.faults().release();
            item(page);
            ASSERT_EVENTUALLY(find("AmountKeypadSheet") && item("AmountKeypadSheet").hasActiveFocus(), true);
            // A busy window, or a reader's bridge that lets the keys it held go together, hands the keys
            // typed meanwhile on at once. Those that come with the Return that confirms the amount meet the
            // page with it: two Tabs reach the send button, which the amount has enabled, and Return there
            // asks for the PIN.
            handAtOnce(window(), {{Qt::Key_1, "1"},
                                  {Qt::Key_Return, "\r"},
                                  {Qt::Key_Tab, "\t"},
                                  {Qt::Key_Tab, "\t"},
                                  {Qt::Key_Return, "\r"}});
            ASSERT_EVENTUALLY(find("PayPasswordDialog") && item("PayPasswordDialog").hasActiveFocus(), true)
                << "the focus is on " << focused().toStdString();
            EXPECT_TRUE(shows(page)) << "the page is still there";
            type(pin);
            waitUntilGone(page);
            EXPECT_EQ(server.requestCount(paid), paidBefore + 1);
            EXPECT_EVENTUALLY(focusIsOn(localized("more")), true)
                << "the focus comes back to the menu's button";
            const auto burns = language == AppLanguage::en ? "Burn after read" : "阅后即焚";
            EXPECT_FALSE(item(burns).property("accessibleChecked").toBool())
                << "nothing under the page changed";
        }
    }
    EXPECT_EQ(server.walletBalance("alice"), 100'00 - 4 * 1'00);

    // Where the wallet turns the page down, the keys that came with the choice go where the focus comes back,
    // to the menu's button: Tab goes on from there as it would have.
    server.wallets().switches.writesEnabled = false;
    tabTo(localized("more"), true);
    press(Qt::Key_Tab);
    const auto next = focused();
    press(Qt::Key_Tab, Qt::ShiftModifier);
    press(Qt::Key_Space);
    item("toolsMenu");
    const auto asked = server.requestCount("GET /wallet/settings");
    handAtOnce(window(), {{Qt::Key_Down, {}}, {Qt::Key_Return, "\r"}, {Qt::Key_Tab, "\t"}});
    ASSERT_EVENTUALLY(server.requestCount("GET /wallet/settings"), asked + 1);
    EXPECT_EVENTUALLY(focused(), next);
    EXPECT_FALSE(shows("TransferPage"));
    setLanguage(AppLanguage::en);
}

} // namespace
} // namespace jorvex
