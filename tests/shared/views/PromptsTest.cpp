/*
 * Works the client's dialogs, sheets, menus, text editor, message bar and file dialog with mouse
 * and keys, over the page that holds the username and password fields. Asking a prompt returns a
 * task while the prompt is still open; a test then acts on the window and awaits the task for the
 * answer. A prompt that is dismissed, or ended from outside, answers with an empty value. The
 * Markdown test at the end needs no window and looks only at the HTML produced.
 */
#include "shared/views/prompts/Prompts.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "shared/files/FileChooser.h"
#include "shared/views/text/Links.h"
#include "support/journey/Journey.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

namespace jorvex {
namespace {

class Prompts : public Journey {
protected:
    void SetUp() override
    {
        startClient();
        item("username");
    }

    // The point lies just inside the window's top left corner, clear of the prompts that the tests
    // here dismiss this way.
    void clickBarrier() { QTest::mouseClick(&window(), Qt::LeftButton, {}, {3, 3}); }
};

TEST_F(Prompts, ADialogKeepsTheKeyboardAndGivesItBack)
{
    // Puts the focus in a known field before the dialog opens, so the end of the test can tell
    // that it came back to that very field.
    click("password");
    auto answer = confirm({"Delete?", "This <b>cannot</b> be undone.", "Delete", true});
    // The item is looked up with its tags, so the message has to be shown as plain text and not as
    // bold type.
    item("This <b>cannot</b> be undone.");
    screenshots("confirm");
    press(Qt::Key_Return);
    EXPECT_FALSE(answer.isDone()) << "Enter must not confirm a destructive action";
    // The focus is checked after every Tab, so one that leaves the dialog for the page beneath
    // fails at that step.
    for (int step = 0; step < 5; ++step) {
        press(Qt::Key_Tab);
        EXPECT_TRUE(item("PromptDialog").isAncestorOf(window().activeFocusItem()));
    }
    press(Qt::Key_Escape);
    EXPECT_FALSE(await(answer));
    EXPECT_TRUE(item("password").hasActiveFocus());

    // Without the destructive flag, Return does confirm.
    answer = confirm({"Go on?"});
    item("Go on?");
    press(Qt::Key_Return);
    EXPECT_TRUE(await(answer));
}

TEST_F(Prompts, TheBarrierDismissesOnlyWhatMayBeDismissed)
{
    // With dismissible off, neither the barrier nor Escape may end the task; it stays open until
    // its one action is clicked.
    const auto insisting =
        showPrompt({.title = "Read this", .actions = {{"ok", "OK"}}, .dismissible = false});
    item("Read this");
    clickBarrier();
    press(Qt::Key_Escape);
    EXPECT_FALSE(insisting.isDone());
    click("OK");
    EXPECT_EQ(await(insisting), "ok");

    const auto sheet = socialChoices(
        {"Share", "Pick one", {{"a", "Copy", "content_copy"}, {"b", "Remove", "delete", true}}});
    // A click on the sheet's own message is not a click on the barrier and must leave the sheet
    // open.
    click("Pick one");
    screenshots("sheet");
    EXPECT_FALSE(sheet.isDone());
    clickBarrier();
    // Dismissal answers with an empty key, so an action's key should not be empty if the two are
    // to be told apart.
    EXPECT_EQ(await(sheet), "");

    const auto choice = choosePreference("Appearance", {{"system", "System"}, {"dark", "Dark"}}, "system");
    screenshots("choice");
    click("Dark");
    EXPECT_EQ(await(choice), "dark");
}

TEST_F(Prompts, ASheetsRowRunsItsActionOnlyAndOnlyAnActionOrCancelClosesIt)
{
    QStringList ran;
    const auto sheet =
        runActionSheet({.actions = {{"copy", "Copy", "content_copy"}, {"remove", "Remove", "delete", true}}},
                       [&](const QString& key, ActionSheetRunner& open) {
                           // The callback runs for each click on a row and decides for itself
                           // whether the sheet closes. What it hands to close() becomes the
                           // sheet's answer, here "copied" and not the row's key "copy".
                           ran << key;
                           if (key == "copy")
                               open.close("copied");
                       });
    // The second click shows that the row still works after its action has run once.
    click("Remove");
    click("Remove");
    EXPECT_FALSE(sheet.isDone()) << "a destructive row leaves the closing to its action";
    EXPECT_THAT(ran, ElementsAre("remove", "remove"));
    click("Copy");
    EXPECT_EQ(await(sheet), "copied");

    const auto cancelled = runActionSheet({.actions = {{"remove", "Remove", "delete", true}}},
                                          [&](const QString& key, ActionSheetRunner&) { ran << key; });
    click("Cancel");
    EXPECT_EQ(await(cancelled), "");
    // Cancel runs no action, so the count stays at the three from the first sheet: remove, remove
    // and copy.
    EXPECT_EQ(ran.size(), 3);
}

TEST_F(Prompts, MenusStayInsideTheWindowAndWorkFromTheKeyboard)
{
    const QRectF inside(QPointF(), window().size());
    // A menu asked for at the bottom right corner would run off the window both ways unless it
    // were moved.
    const QPointF corner = inside.bottomRight();
    auto chosen = showContextMenu(
        corner, {{"a", "Reply", "reply"},
                 {.key = "b", .label = "Edit", .icon = "edit", .enabled = false},
                 {.key = "c", .label = "Delete", .icon = "delete", .destructive = true, .separated = true}});
    EXPECT_TRUE(inside.contains(rectOf("Delete")));
    screenshots("context-menu");
    // Edit is disabled and lies between Reply and Delete, so the two Downs have to pass over it
    // for Return to choose "c".
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(await(chosen), "c");

    chosen = showQuickActions(
        {corner.x() - 30, 10, 30, 30},
        {{"group", "New Group", "group"}, {"channel", "A channel with a long name", "campaign"}}, "More",
        {{"scan", "Scan", "qr_code"}});
    screenshots("quick-actions");
    const auto menu = rectOf("quickActions");
    EXPECT_LE(menu.width(), 164) << "a long label is cut short, not the menu widened";
    EXPECT_NEAR(inside.right() - menu.right(), 8, 1);
    click("More");
    item("Scan");
    // Escape in the list behind "More" goes back to the first list and does not close the menu:
    // New Group can still be clicked, and the task is still open to answer "group".
    press(Qt::Key_Escape);
    click("New Group");
    EXPECT_EQ(await(chosen), "group");
}

TEST_F(Prompts, AQuickMenuOpensUnderItsButtonOrOverItWhereTheWindowLeavesNoRoomBelow)
{
    const QRectF inside(QPointF(), window().size());
    const QList<MobileAction> few{{"mute", "Mute Audio", "mic_off"},
                                  {"video", "Turn Off Video", "videocam_off"},
                                  {"host", "Transfer Host", "admin_panel_settings"}};
    // Three entries and six more make nine, enough that a button at half the window's height has
    // room for them neither below nor above.
    auto many = few;
    for (int more = 0; more < 6; ++more)
        many << MobileAction{QString("more %1").arg(more), QString("Entry %1").arg(more), "star"};
    enum class Opens { under, over, shiftedUp };
    const struct {
        const char* name;
        QRectF button;
        QList<MobileAction> actions;
        Opens opens;
    } cases[] = {
        {"room below", {500, 10, 30, 30}, few, Opens::under},
        {"no room below", {500, inside.bottom() - 40, 30, 30}, few, Opens::over},
        {"room on neither side", {500, inside.center().y(), 30, 30}, many, Opens::shiftedUp},
    };
    for (const auto& [name, button, actions, opens] : cases) {
        SCOPED_TRACE(name);
        const auto chosen = showQuickActions(button, actions);
        item(actions.first().label);
        const auto menu = rectOf("quickActions");
        EXPECT_TRUE(inside.contains(menu)) << "the menu runs off the window";
        for (const auto& action : actions) {
            // A menu could fit the window by cutting rows off, so each label must be shown and
            // also lie inside the menu's rectangle.
            ASSERT_TRUE(shows(action.label)) << action.label.toStdString() << " is cut off";
            EXPECT_TRUE(menu.contains(rectOf(action.label))) << action.label.toStdString() << " is cut off";
        }
        // For the button at top 10 and 30 high, the menu starts at 40. Opened over its button, it
        // ends no lower than the button's top. With room on neither side, it ends 8 above the
        // window's bottom edge, wherever the button is.
        if (opens == Opens::under)
            EXPECT_NEAR(menu.top(), button.bottom(), 1);
        else if (opens == Opens::over)
            EXPECT_LE(menu.bottom(), button.top() + 1);
        else
            EXPECT_NEAR(menu.bottom(), inside.bottom() - 8, 1);
        click(actions.first().label);
        EXPECT_EQ(await(chosen), actions.first().key);
    }
}

TEST_F(Prompts, APromptGoesWithThePageThatAskedItWhileOneThatCameOfAnEventStays)
{
    // The flag decides what happens when the page beneath closes: an asked prompt closes too and
    // answers with an empty string, while an unasked one stays and can still be answered.
    const struct {
        bool unasked;
        QString answer;
    } cases[] = {{false, ""}, {true, "leave"}};
    for (const auto& [unasked, answer] : cases) {
        SCOPED_TRACE(unasked ? "of an event" : "asked by the page");
        router().push("/forgot-password");
        click("phone");
        // Taken before the prompt opens, while the page is still the navigator's top one.
        auto& page = *router().navigator()->top();
        const auto chosen = showPrompt(
            {.title = "Leave this?", .actions = {{"stay", "Stay"}, {"leave", "Leave"}}, .unasked = unasked});
        item("Leave this?");
        // The page goes by itself, as one whose subject has ended does.
        router().navigator()->close(page, {});
        waitUntilGone("phone");
        if (unasked)
            click("Leave");
        else
            waitUntilGone("Leave this?");
        EXPECT_EQ(await(chosen), answer);
        // Only the first page is left, so neither the closed page nor the prompt stays behind on
        // the navigator.
        EXPECT_EQ(router().navigator()->depth(), 1);
    }
}

Task<QString> confirmedKey(Confirmation confirmation)
{
    // Turns the yes or no into a string so that a confirmation fits the same table as the other
    // prompts. The confirmation is taken by value because a coroutine may resume after the
    // caller's temporary is gone.
    co_return co_await confirm(std::move(confirmation)) ? QString("confirm") : QString();
}

/// The text saved, or an empty one when the editor closed unsaved.
Task<QString> savedText(TextEditorPrompt prompt)
{
    co_return (co_await showConversationTextEditor(std::move(prompt))).value_or(QString());
}

TEST_F(Prompts, APromptAboutSomethingThatEndsClosesWithItAndIsNotShownOnceItHasEnded)
{
    const struct {
        const char* kind;
        QString shown;
        // Each prompt is wrapped in a function so that it can be asked twice, once with a live
        // token and once with a cancelled one.
        std::function<Task<QString>(CancelToken)> ask;
    } cases[] = {
        {"dialog", "Leave this?",
         [](CancelToken end) {
             return showPrompt({.title = "Leave this?",
                                .actions = {{"stay", "Stay"}, {"leave", "Leave"}},
                                .endsWith = end});
         }},
        {"dialog of an event", "Let them in?",
         [](CancelToken end) {
             return showPrompt({.title = "Let them in?",
                                .actions = {{"later", "Later"}, {"approve", "Approve"}},
                                .unasked = true,
                                .endsWith = end});
         }},
        {"confirmation", "Hand it on?",
         [](CancelToken end) { return confirmedKey({.title = "Hand it on?", .endsWith = end}); }},
        {"menu", "Mute Audio",
         [](CancelToken end) {
             return showQuickActions({10, 10, 30, 30}, {{"mute", "Mute Audio", "mic_off"}}, {}, {}, end);
         }},
        {"text editor", "Rename it",
         [](CancelToken end) {
             return savedText({.title = "Rename it", .initialValue = "Summit", .endsWith = end});
         }},
    };
    for (const auto& [kind, shown, ask] : cases) {
        SCOPED_TRACE(kind);
        const CancelToken end;
        const auto answer = ask(end);
        // The prompt has to be on screen before the token is cancelled, or this would test the
        // late case below instead. The prompt was given a copy of the token, so cancelling this
        // one has to reach that copy.
        item(shown);
        end.cancel();
        waitUntilGone(shown);
        EXPECT_EQ(await(answer), "");
        // Asked once what it is about has ended, it shows nothing.
        const auto late = ask(end);
        // The depth is read before the task is awaited, so a prompt that opened and closed again
        // at once would be noticed.
        EXPECT_EQ(router().navigator()->depth(), 1);
        EXPECT_EQ(await(late), "");
        EXPECT_FALSE(shows(shown));
    }
}

TEST_F(Prompts, OpenSheetsAndTheMessageBarFollowAChangeOfLanguage)
{
    setLanguage(AppLanguage::en);
    // The title carries its text in all three languages and the message joins a fixed name to a
    // localized word, so both kinds can be seen to change while the sheet is open.
    const auto sheet = socialChoices({.title = pickText("为何举报", "為何檢舉", "Why report this?"),
                                      .message = "Ada: " + localized("report"),
                                      .actions = {{"spam", localized("report")}, {"ada", "Ada"}}});
    item("Why report this?");
    AppSnackBar::plain(pickText("原因已保存", "原因已儲存", "The reason is kept"));
    item("The reason is kept");

    // The sheet's title, its rows and its cancel row take the new language; a name stays as it is.
    setLanguage(AppLanguage::zhTW);
    item("原因已儲存");
    item("為何檢舉");
    // Naming the sheet in the path limits the search to its own rows, as the same word also stands
    // in the message.
    item("MobileActionSheet > 檢舉");
    item("MobileActionSheet > 取消");
    item("MobileActionSheet > Ada");
    EXPECT_FALSE(shows("Why report this?"));
    press(Qt::Key_Escape);
    EXPECT_EQ(await(sheet), "");
}

TEST_F(Prompts, TheToolkitsFileDialogSpeaksTheUsersLanguage)
{
    setLanguage(AppLanguage::zhCN);
    FileChooser chooser;
    const auto chosen = chooser.pickFiles({.extensions = {"png"}});
    item("文件类型");
    screenshots("file-dialog");
    press(Qt::Key_Escape);
    // Cancelling the file dialog gives an empty list.
    EXPECT_THAT(await(chosen), IsEmpty());

    // The drawn dialog's other words come from the toolkit's own catalogue, which holds none of them in
    // Chinese; the toolkit's standard buttons show that catalogue is loaded.
    setLanguage(AppLanguage::zhCN);
    // Declared before the buttons it makes, so it outlives them.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick.Controls\nDialogButtonBox { standardButtons: DialogButtonBox.Discard }",
                      {});
    std::unique_ptr<QQuickItem> buttons(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(buttons) << component.errorString().toStdString();
    // The buttons have to join the window's scene before they can be found there.
    buttons->setParentItem(window().contentItem());
    item("丢弃");
    buttons.reset();

    // Opened in the dark, it is dark, its folder bar and buttons too.
    setTheme(ThemeMode::dark);
    setLanguage(AppLanguage::zhCN);
    window().setMinimumSize({});
    resize(640, 560);
    const auto again = chooser.pickFiles({});
    item("文件类型");
    screenshot("file-dialog-opened-dark");
    // Climbs from the item to the nearest one that has a background and reads its colour, so a
    // part that draws none of its own is judged by what it lies on.
    const auto backgroundOf = [](const QQuickItem* item) {
        for (; item; item = item->parentItem()) {
            if (const auto* background = item->property("background").value<QQuickItem*>())
                return background->property("color").value<QColor>();
        }
        return QColor();
    };
    // A named std::function, because the lambda calls itself to search depth first. The class name
    // is matched by its start, since the QML engine adds a suffix to the names of types written in
    // QML.
    const std::function<const QQuickItem*(const QQuickItem*)> folderBar = [&](const QQuickItem* within) {
        for (const auto* child : within->childItems()) {
            if (QString(child->metaObject()->className()).startsWith("FolderBreadcrumbBar"))
                return child;
            if (const auto* found = folderBar(child))
                return found;
        }
        // The cast gives this return the same type as the others, which a lambda with a deduced
        // return type requires.
        return static_cast<const QQuickItem*>(nullptr);
    };
    ASSERT_TRUE(folderBar(window().contentItem()));
    EXPECT_LT(backgroundOf(folderBar(window().contentItem())).lightnessF(), 0.5);
    EXPECT_LT(backgroundOf(&item(localized("cancel"))).lightnessF(), 0.5);
    // With one filter its box is disabled, and so are its label's colours: they keep the look too.
    EXPECT_LT(backgroundOf(&item("所有文件 (*)")).lightnessF(), 0.5);
    // The test is turned round for the label's text, which must be light enough to read on a dark
    // ground.
    EXPECT_GT(item("文件类型").property("color").value<QColor>().lightnessF(), 0.4);
    press(Qt::Key_Escape);
    EXPECT_THAT(await(again), IsEmpty());
}

TEST_F(Prompts, TheTextEditorTrimsLimitsAndRefusesBlanks)
{
    auto edited = showConversationTextEditor(
        {.title = "Nickname", .initialValue = " ", .allowEmpty = false, .maxLength = 4});
    item("Nickname");
    press(Qt::Key_Return);
    // The initial value is a single space, which counts as empty once trimmed, so Return leaves
    // the editor open.
    EXPECT_FALSE(edited.isDone());
    type("你😀ab");
    screenshots("text-editor");
    press(Qt::Key_Return);
    // The limit of 4 counts UTF-16 units: 你 is 1, 😀 is 2 and a is 1, which makes 4, so b is left
    // out.
    EXPECT_EQ(await(edited), QString("你😀a"));

    edited = showConversationTextEditor({.title = "Notice", .multiline = true});
    item("Notice");
    type("one");
    // In a multiline editor Return starts a new line, so saving takes the Confirm button.
    press(Qt::Key_Return);
    type("two");
    screenshots("text-editor-lines");
    click("Confirm");
    EXPECT_EQ(await(edited), QString("one\ntwo"));
}

TEST_F(Prompts, AFieldHasAnEditMenuThatNeverCopiesAPassword)
{
    fill("username", "alice");
    // Cut needs a selection; it also leaves "alice" on the clipboard for the paste into the
    // password field below.
    press(Qt::Key_A, Qt::ControlModifier);
    rightClick("username");
    click("Cut");
    EXPECT_EVENTUALLY(textOf("username"), Not(QString("alice")));

    rightClick("password");
    click("Paste");
    EXPECT_EVENTUALLY(item("password").property("text").toString(), "alice");
    // With the whole password selected, Copy can be disabled only because of the kind of field,
    // not for want of a selection.
    press(Qt::Key_A, Qt::ControlModifier);
    rightClick("password");
    EXPECT_FALSE(item("Copy").isEnabled());
}

TEST_F(Prompts, AMessageReplacesTheLastAndGoesAfterTwoSeconds)
{
    // With the clock frozen the times are exact. Second appears at 1500 ms, is still there at 3499
    // and goes at 3500, 2000 ms after it came. Had First's timer been left running, it would have
    // cleared the bar at 2000.
    Clock::freeze();
    AppSnackBar::info("First");
    Clock::advance(1500ms);
    AppSnackBar::error("Second");
    Clock::advance(1999ms);
    EXPECT_THAT(texts("messageBar"), ElementsAre("Second"));
    screenshots("message-bar");
    Clock::advance(1ms);
    EXPECT_FALSE(shows("messageBar"));
}

TEST(Markdown, LoadsNoPicturesAndKeepsHtmlLiteral)
{
    // Holds both ways of asking for a picture, Markdown's own and a raw HTML tag. Neither may
    // leave an img element, and the raw tag must come out escaped, as text to read.
    const auto html =
        Links::markdownAsHtml("# Title\n![x](https://a.example/x.png) <img src=\"file:///x\"> end", false);
    EXPECT_FALSE(html.contains("<img"));
    EXPECT_TRUE(html.contains("&lt;img"));
    EXPECT_TRUE(html.contains("font-size:24px"));
}

} // namespace
} // namespace jorvex
