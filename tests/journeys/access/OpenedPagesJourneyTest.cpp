#include "core/services/session/AuthService.h"
#include "journeys/access/ScreenReader.h"
#include "tools/devserver/model/Contacts.h"

namespace jorvex {
namespace {

/// Alice with a friend who wrote to her, a group, a post of the friend's and money to pay with; and a reader
/// that keeps what it is told.
class OpenedPages : public ScreenReader {
protected:
    OpenedPages()
    {
        for (const auto* name : {"alice", "bob"})
            server.fundWallet(name, 100'00, "135790");
        server.backend().state<devserver::Contacts>().befriend(server.userId("alice"), server.userId("bob"));
        group = bob.createGroup("Hikers", {"alice", "carol"});
        bob.sendText(group, "Up the hill");
        bob.sendText(bob.chatWith("alice"), "Hi Alice");
        bob.post("/moment/publish", {{"content", "Three hills"},
                                     {"content_type", 1},
                                     {"media_urls", QJsonArray()},
                                     {"visibility", 2}});
    }

    Actor bob = server.as("bob");
    QString group;
};

TEST_F(OpenedPages, APageOrDialogThatOpensIsToldByItsTitleAndTabGoesOnWithinIt)
{
    signIn("alice");
    listen();

    // Where each opens from, what holds it once it shows, and the title by which the reader is told of it.
    const struct {
        const char* what;
        std::function<void()> open;
        QString holder;
        QString title;
    } openings[] = {
        {"settings",
         [&] {
             click("rail > " + localized("nav_self"));
             click("meMenu > Settings");
         },
         "settingsList", "Settings"},
        {"group info",
         [&] {
             click("rail > Messages");
             openChat("Hikers");
             click("chatMore");
         },
         "GroupProfilePage", "Group info"},
        {"transfer",
         [&] {
             openChat("Bob");
             click("composerTools");
             click("Transfer");
         },
         "TransferPage", "Transfer"},
        {"payment PIN",
         [&] {
             router().navigator()->popToRoot();
             router().push("/wallet");
             click("walletPin");
         },
         "SetPayPasswordPage", "Change Payment Password"},
        // As the desktop opens it, in the account pane beside the Me menu.
        {"payment PIN in the pane",
         [&] {
             router().navigator()->popToRoot();
             click("rail > " + localized("nav_self"));
             click("meMenu > " + localized("my_wallet"));
             click("walletPin");
         },
         "SetPayPasswordPage", "Change Payment Password"},
    };
    for (const auto& [what, open, holder, title] : openings) {
        SCOPED_TRACE(what);
        open();
        auto& page = item(holder);
        settle();
        const auto [focused, name] = toldFocusShowing();
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(focused == &page || page.isAncestorOf(focused) || focused->isAncestorOf(&page))
            << "the focus is on " << name.toStdString() << ", outside what opened";
        EXPECT_EQ(name, title);

        // Tab goes on from there, to a control of what opened, not back to the window's first.
        press(Qt::Key_Tab);
        EXPECT_EVENTUALLY(window().activeFocusItem() != focused, true);
        auto* next = window().activeFocusItem();
        EXPECT_TRUE(page.isAncestorOf(next) || next->isAncestorOf(&page))
            << "Tab left the page for " << next->metaObject()->className() << " '"
            << next->objectName().toStdString() << "'";
    }
}

TEST_F(OpenedPages, EachPageSheetAndMenuThatOpensIsToldByItsTitleAndNothingBefore)
{
    signIn("alice");
    listen();

    // In the order a user goes: what comes first and is not heard, what opens, what shows once it has, and
    // the title by which the reader is told of it, as the only focus that it is told of meanwhile.
    const struct {
        const char* what;
        std::function<void()> before;
        std::function<void()> open;
        QString holder;
        QString english;
        QString chinese;
    } openings[] = {
        {"Me",
         {},
         [&] { click("rail > " + localized("nav_self")); },
         "DesktopAccountOverview",
         "Profile",
         "个人资料"},
        {"profile editor",
         {},
         [&] { click(localized("edit_my_profile")); },
         "EditProfilePage",
         "Profile",
         "个人资料"},
        {"Escape from the profile editor",
         {},
         [&] { press(Qt::Key_Escape); },
         "DesktopAccountOverview",
         "Profile",
         "个人资料"},
        {"Moments", {}, [&] { click("rail > " + localized("nav_circle")); }, "momentsPage", "Square", "广场"},
        // Beside the feed, where a page has no bar of the navigator's and is told by the title it shows.
        {"a post", {}, [&] { click("Three hills"); }, "momentDetailPage", "Moment Details", "动态详情"},
        {"the moments' notifications",
         {},
         [&] { click("momentsNotifications"); },
         "momentNotificationsPage",
         "Moment Notifications",
         "动态通知"},
        {"Contacts",
         {},
         [&] { click("rail > " + localized("nav_address_book")); },
         "contactsPage",
         "Contacts",
         "通讯录"},
        {"group info",
         [&] {
             click("rail > " + localized("messages"));
             openChat("Hikers");
         },
         [&] { click("chatMore"); }, "GroupProfilePage", "Group info", "群聊信息"},
        {"message menu",
         [&] {
             press(Qt::Key_Escape);
             openChat("Bob");
         },
         [&] { rightClick("Hi Alice"); }, "messageMenuCard", "Message", "消息"},
        {"transfer",
         [&] {
             press(Qt::Key_Escape);
             click("composerTools");
         },
         [&] { click(localized("transfer")); }, "TransferPage", "Transfer", "转账"},
        {"amount keypad", {}, [&] { click("amountCard"); }, "confirmAmount", "Transfer Amount", "转账金额"},
    };
    for (const auto language : {AppLanguage::en, AppLanguage::zhCN}) {
        setLanguage(language);
        for (const auto& [what, before, open, holder, english, chinese] : openings) {
            SCOPED_TRACE(std::string(what) + " in " + languageCode(language).toStdString());
            const auto title = language == AppLanguage::en ? english : chinese;
            // What came before is told before the mark.
            if (before) {
                before();
                settle();
                toldFocus();
            }
            kept->catchUp();
            const auto mark = kept->told().size();
            open();
            item(holder);
            settle();
            EXPECT_EQ(toldFocusShowing().second, title);
            EXPECT_THAT(focusesToldSince(mark), ElementsAre(title));
        }
        press(Qt::Key_Escape);
        waitUntilGone("confirmAmount");
        router().navigator()->popToRoot();
        click("rail > " + localized("messages"));
    }
    setLanguage(AppLanguage::en);
}

TEST_F(OpenedPages, AMenuWhoseFirstItemTakesTheFocusIsNamedAroundIt)
{
    signIn("alice");
    openChat("Bob");
    for (const auto language : {AppLanguage::en, AppLanguage::zhCN}) {
        setLanguage(language);
        SCOPED_TRACE(languageCode(language).toStdString());
        // The composer's tools: a reader is told the menu that the focused tile is in, by its button's word.
        click("composerTools");
        item("toolsMenu");
        QStringList menus;
        for (const auto& object : readTree())
            if (object.isShowing() && object.role == "popup menu")
                menus.append(object.name);
        EXPECT_THAT(menus, ElementsAre(localized("more")));
        press(Qt::Key_Escape);
        waitUntilGone("toolsMenu");
    }
    setLanguage(AppLanguage::en);
}

TEST_F(OpenedPages, AfterASignInOrARegistrationTheReaderIsToldOfTheFocusInTheWindowThatShows)
{
    const struct {
        const char* what;
        std::function<void()> enter;
    } ways[] = {
        {"sign-in", [&] { submitSignIn("alice", server.password()); }},
        {"registration",
         [&] {
             click("Register Now");
             fill("username", "dave");
             fill("password", "secret-1");
             fill("repeatedPassword", "secret-1");
             click("Next");
             item("Step 2 · Profile");
             type("Dave");
             click("agreement");
             click("Finish registration");
         }},
    };
    startClient();
    for (const auto& [what, enter] : ways) {
        SCOPED_TRACE(what);
        item("password");
        listen();
        enter();
        ASSERT_TRUE(waitUntil([&] { return router().location() == "/home"; }))
            << texts().join(" | ").toStdString();
        item("inbox");
        settle();
        const auto [focused, name] = toldFocusShowing();
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(focused->isVisible() && focused->width() > 0 && focused->height() > 0);
        EXPECT_FALSE(name.isEmpty()) << "the focus is told without a name";
        await(authServiceProvider().logout());
        ASSERT_TRUE(waitUntil([&] { return router().location() == "/login"; }));
    }
}

/// The nearest item that holds the target and has the property, such as the row or the tile around a text.
QQuickItem& holderWith(QQuickItem& target, const char* property)
{
    for (auto* above = &target; above; above = above->parentItem())
        if (above->property(property).isValid())
            return *above;
    throw std::runtime_error(std::string("nothing around the item has ") + property);
}

TEST_F(OpenedPages, EachStopTellsWhatTheScreenShowsOfItAndOfWhatKindItIs)
{
    // The password field is one from the first time the reader hears of it, as it keeps the role.
    startClient();
    auto& password = item("password");
    readTree();
    EXPECT_EQ(answer(pathOf(password), "GetRoleName").toString(), "password text");
    EXPECT_EQ(answer(pathOf(password), "GetRole").toUInt(), 40u);
    click("password");
    type("secret");
    click("password > Show password");
    EXPECT_EQ(answer(pathOf(password), "GetRoleName").toString(), "password text");
    // So are the two of the register page.
    click("Register Now");
    item("Step 1 · Account");
    readTree();
    for (const auto* field : {"password", "repeatedPassword"})
        EXPECT_EQ(answer(pathOf(item(field)), "GetRoleName").toString(), "password text") << field;
    click("back");
    item("Register Now");

    signIn("alice");
    listen();
    // The inbox row says whose it is, the last message, its time and how many are unread, as it shows them;
    // and again, through the events alone, once the language changes.
    auto& row = item("inbox > Bob");
    const auto rowPath = pathOf(holderWith(row, "focusOutset"));
    EXPECT_THAT(kept->name(rowPath).toStdString(), MatchesRegex("Bob, Hi Alice, [0-9]+:[0-9]+, 1 unread"));
    setLanguage(AppLanguage::zhCN);
    EXPECT_EVENTUALLY(kept->name(rowPath).toStdString(),
                      MatchesRegex("Bob，Hi Alice，[0-9]+:[0-9]+，1 条未读"));
    setLanguage(AppLanguage::en);
    // So does the row of the bulletins.
    EXPECT_EQ(kept->name(pathOf(item("inbox > inbox-announcement-row"))), "Announcements, No announcements");

    // A tile of the moments says whose post it is and what it says.
    click("rail > Moments");
    auto& tile = holderWith(item("Three hills"), "moment");
    EXPECT_EQ(kept->name(pathOf(tile)), "Bob: Three hills");
}

} // namespace
} // namespace jorvex
