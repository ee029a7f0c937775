/*
 * Checks the message list while it scrolls, grows, hides and passes its row items from one message
 * to another. Histories are written to the server first, and the name of each row is kept in order
 * of age, so an item's object name leads back to its message number and to the text it must show.
 * Most tests note a row's place in the window, change something around it and compare. Others read
 * the list's child items directly, since rows outside the view and spare ones cannot be judged by
 * what is shown. Where the picture or the layout must be current, the window is grabbed first.
 */
#include "core/router/DesktopSelection.h"
#include "features/chat/timeline/list/AnchoredList.h"
#include "journeys/timeline/TimelineJourney.h"

#include <QTest>

namespace jorvex {
namespace {

// Holds the object names of the message rows, oldest first. A test that adds messages appends
// their names too if it looks them up later, because a message's number is its index here.
class ScrollJourney : public TimelineJourney {
protected:
    /// Rows of several heights, the oldest first.
    void fillHistory(int count)
    {
        // Alice writes numbers 0, 3, 6 and so on, Bob the others, so both kinds of bubble occur.
        for (int number = 0; number < count; ++number)
            rows << says(number % 3 ? "bob" : "alice", textOf(number));
    }
    // The words are repeated 0, 4, 8 or 12 times: message 5 has 5 % 4 * 4 = 4 repeats, message 7
    // has 12.
    static QString textOf(int number)
    {
        return QString("Message %1").arg(number) + QString(" and some more words").repeated(number % 4 * 4);
    }

    /// Moves the list as a touchpad would, at once.
    void scrollBy(qreal distance)
    {
        // A negative distance leads to older messages.
        auto& list = item("messageList");
        list.setProperty("contentY", list.property("contentY").toReal() + distance);
    }

    QString oldestInView() const
    {
        // The names are in order of age, so the first one shown is the oldest. At least one row
        // has to be in view.
        return *std::ranges::find_if(rows, [&](const QString& row) { return shows(row); });
    }
    // In the scene's coordinates, which can be compared with rectOf() and with a value taken
    // before a scroll.
    qreal bottomOf(const QString& row) const { return item(row).mapToScene({0, item(row).height()}).y(); }

    QStringList rows;
};

TEST_F(ScrollJourney, InHistoryTheViewStandsStillWhateverHappensAndTheButtonCountsArrivals)
{
    fillHistory(100);
    enter();
    EXPECT_EQ(bottomOf(rows.last()), rectOf("messageList").bottom());
    EXPECT_FALSE(shows("latestButton"));

    scrollBy(-900);
    item("latestButton");
    // The topmost row in view is the one to watch: whatever changes above it would push it first.
    const auto watched = oldestInView();
    const qreal place = bottomOf(watched);

    for (int number = 0; number < 5; ++number)
        rows << says("bob", QString("New %1").arg(number));
    // Sent by Alice from another device. It adds a row but no arrival, so the button says 5 and
    // not 6.
    says("alice", "From my phone");
    item("latestButton > 5");
    EXPECT_EQ(bottomOf(watched), place);
    screenshots("history");

    // The row just above the watched one goes away, and the narrower window then wraps the texts
    // anew. Both change heights above the watched row, whose bottom must not move.
    const auto older = rows.at(rows.indexOf(watched) - 1);
    accepted(server.as("alice").post("/message/delete", {{"chat_id", chatId}, {"msg_id", idOf(older)}}));
    resize(window().width() - 150, window().height() - 60);
    // The new size has to reach the list before the place is compared, or the old layout would
    // pass.
    ASSERT_EVENTUALLY(rectOf("messageList").right(), window().width());
    EXPECT_EQ(bottomOf(watched), place);

    click("latestButton");
    waitUntilGone("latestButton");
    // At the newest message the list follows arrivals, unlike in history above.
    const auto last = says("bob", "Followed");
    EXPECT_EVENTUALLY(bottomOf(last), rectOf("messageList").bottom());
    wheel("messageList", 3);
    item("latestButton");
}

TEST_F(ScrollJourney, RowsKeptBeyondTheEdgesAreNotDrawnUntilTheyComeIntoView)
{
    fillHistory(60);
    enter();
    auto& list = item("messageList");
    const auto expectDrawnWhereSeen = [&] {
        // Drawing a frame brings the layout up to date, so that the opacities belong to the
        // current position.
        window().grabWindow();
        int drawn = 0, kept = 0;
        for (auto* row : list.childItems()) {
            if (!row->isVisible() || !row->objectName().startsWith("message-"))
                continue;
            // A row that only touches an edge is out of view: one from -40 to 0 ends where the
            // view begins.
            const bool inView = row->y() < list.height() && row->y() + row->height() > 0;
            EXPECT_EQ(row->opacity(), inView ? 1 : 0) << qPrintable(row->objectName());
            ++(inView ? drawn : kept);
        }
        // Without a row of each kind the loop would have checked only half the rule.
        EXPECT_GT(drawn, 0);
        EXPECT_GT(kept, 0);
    };
    expectDrawnWhereSeen();
    for (const qreal distance : {-900, -50, 300}) {
        scrollBy(distance);
        expectDrawnWhereSeen();
    }
}

TEST_F(ScrollJourney, AConversationThatAPanelCoversLaysOutNoRowUntilItShowsAgain)
{
    // Short rows, so that any room brings some in.
    for (int number = 0; number < 60; ++number)
        rows << says("bob", QString("Row %1").arg(number));
    enter();
    // Too narrow for a panel beside the conversation: the panel takes its place.
    resize(720, window().height());
    // The cast gives access to the arranged signal, and throws if the item is of another type.
    auto& list = dynamic_cast<AnchoredList&>(item("messageList"));
    ASSERT_EVENTUALLY(rectOf("messageList").right(), 720);
    // Every row that the list holds, by the message that it shows: a row made anew, or a spare handed on to
    // another message, changes them.
    const auto held = [&list] {
        QStringList names;
        for (const auto* row : list.childItems())
            names << row->objectName();
        // The order of child items carries no meaning here, so only the set of names is compared.
        names.sort();
        return names;
    };
    const auto before = held();
    // While the conversation hides, its bars fold away. Rows for the room that they leave would be made, and
    // their pictures loaded, for no one; and made again as the bars come back.
    int hiddenLayouts = 0;
    QStringList heldWhileHidden = before;
    // Declared after the variables that the slot captures, so it is destroyed before them and
    // takes the connection with it.
    const QObject watcher;
    QObject::connect(&list, &AnchoredList::arranged, &watcher, [&] {
        if (!list.isVisible()) {
            ++hiddenLayouts;
            heldWhileHidden = held();
        }
    });

    desktopSelectionProvider().setPanel({DesktopPanelType::settingsDevices, "settingsDevices"});
    item("desktopSettingsPanel > Devices");
    // Layouts may come late. All work has to end before the counts below mean anything.
    waitForWorkToEnd();
    ASSERT_FALSE(list.isVisible());
    EXPECT_EQ(heldWhileHidden, before);
    EXPECT_EQ(hiddenLayouts, 0);

    click("desktopSettingsPanel > back");
    waitUntilGone("desktopSettingsPanel");
    EXPECT_EQ(bottomOf(rows.last()), rectOf("messageList").bottom());
    // The same rows are back, none made anew or passed on to another message.
    EXPECT_EQ(held(), before);
    screenshots("conversation-uncovered");
}

TEST_F(ScrollJourney, ARowHandedOnToAnotherMessageShowsOnlyThatMessage)
{
    fillHistory(90);
    enter();
    auto& list = item("messageList");
    // What the rows in view show, from the top: the numbers of their messages, whose texts they must be.
    const auto numbersInView = [&] {
        QMap<qreal, int> shown;
        for (auto* row : list.childItems()) {
            const auto place = row->mapRectToScene(row->boundingRect());
            // Rows that are cut by an edge are left out, as some of their texts may lie outside
            // the view.
            if (row->opacity() == 0 || !rectOf("messageList").contains(place))
                continue;
            const int number = int(rows.indexOf(row->objectName()));
            // The filter keeps the message texts and drops others in the row. A text left from the
            // former message would appear as a second entry or as the wrong number.
            EXPECT_EQ(texts(row->objectName()).filter(QRegularExpression("^Message \\d")),
                      QStringList{textOf(number)});
            // The map sorts by the top edge, so values() runs down the view whatever the order of
            // the child items.
            shown.insert(place.top(), number);
        }
        return shown.values();
    };
    // Up through the history and back, so that rows leave at either end and come back as others.
    for (const qreal distance : {-700, -700, -700, -700, 500, 500, 500, 500}) {
        scrollBy(distance);
        const auto numbers = numbersInView();
        // With fewer than two rows the loop below would compare nothing.
        ASSERT_GE(numbers.size(), 2);
        for (qsizetype next = 1; next < numbers.size(); ++next)
            EXPECT_EQ(numbers[next], numbers[next - 1] + 1);
    }
    // 90 messages share fewer than 50 items, so rows really were handed on.
    EXPECT_LT(list.childItems().size(), 50);
}

TEST_F(ScrollJourney, ARowWithReactionsHandedOnShowsTheReactionsOfItsNewMessage)
{
    // Rows with reactions pass to each other, keeping their chips; each must show its own message's.
    const QStringList emoji{"👍", "😂", "🎉"};
    for (int number = 0; number < 60; ++number) {
        rows << says("bob", textOf(number));
        // Even numbers get Bob's reaction, odd ones Alice's as well, with the same emoji. Message
        // 7 has one 😂 chip with the count 2, and message 4 one 😂 chip without a count.
        for (int reaction = 0; reaction <= number % 2; ++reaction) {
            accepted(server.as(reaction ? "alice" : "bob")
                         .post("/message/reaction/add", {{"chat_id", chatId},
                                                         {"msg_id", idOf(rows.last())},
                                                         {"emoji", emoji[number % 3]}}));
        }
    }
    enter();
    auto& list = item("messageList");
    // What the rows in view show that their messages do not; the emoji animate, so a chip's only text is its
    // count.
    const auto mismatches = [&] {
        window().grabWindow();
        QStringList wrong;
        for (auto* row : list.childItems()) {
            const auto place = row->mapRectToScene(row->boundingRect());
            if (row->opacity() == 0 || !row->objectName().startsWith("message-") ||
                !rectOf("messageList").contains(place))
                continue;
            const int number = int(rows.indexOf(row->objectName()));
            QStringList shown;
            for (const auto* chip : row->findChild<QQuickItem*>("reactions")->childItems()) {
                for (const auto* view : chip->childItems()) {
                    // Only the view that draws the emoji has this property, which tells it from
                    // the chip's other children.
                    if (view->property("characterScale").isValid())
                        shown << view->property("emoji").toString();
                }
            }
            // Added after the emoji, so the list reads like the wanted one: first the emoji, then
            // "2" if there is a count.
            shown << texts(row->objectName() + " > reactions");
            const auto wanted =
                QStringList{emoji[number % 3]} + (number % 2 ? QStringList{"2"} : QStringList());
            if (shown != wanted)
                wrong << QString("%1: %2").arg(number).arg(shown.join(' '));
        }
        return wrong;
    };
    for (const qreal distance : {-900, -900, -900, 700, 700}) {
        scrollBy(distance);
        EXPECT_EVENTUALLY(mismatches(), IsEmpty());
    }
}

TEST_F(ScrollJourney, ASelectionStaysBehindWhenItsRowPassesToAMessageWithTheSameText)
{
    // With equal texts a row's text does not change when it passes to another message, so the
    // selection cannot rely on such a change to be cleared.
    for (int number = 0; number < 40; ++number)
        rows << says("bob", "The same words");
    enter();
    const auto selected = [&] {
        return std::ranges::count_if(findAll(inList("The same words")), [](const QQuickItem* text) {
            return !text->property("selectedText").toString().isEmpty();
        });
    };
    const auto text = rectOf(rows.last() + " > The same words").toRect();
    QTest::mousePress(&window(), Qt::LeftButton, {}, {text.left() + 1, text.center().y()});
    QTest::mouseMove(&window(), {text.right() + 30, text.center().y()});
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, {text.right() + 30, text.center().y()});
    ASSERT_EQ(selected(), 1);

    for (int step = 0; step < 6; ++step) {
        scrollBy(-400);
        // Checked after each step, so that a selection appearing on any later message is caught as
        // well.
        EXPECT_EQ(selected(), 0);
    }
}

TEST_F(ScrollJourney, AnOlderPageArrivesAboveWithoutMovingAnything)
{
    fillHistory(100);
    enter();
    item(rows.last());
    // Held only after the first page is in, so that it is the request for the older page that
    // waits.
    server.faults().hold("GET /message/list");
    // Index 70 of 100: the first page brings the newest 30 messages.
    const auto oldestLoaded = rows.at(rows.size() - 30);
    // Every poll scrolls another 400 pixels until the oldest loaded row shows.
    ASSERT_EVENTUALLY((scrollBy(-400), shows(oldestLoaded)), true);
    const qreal place = bottomOf(oldestLoaded);
    const auto extent = [&] { return find("messageList")->property("contentHeight").toReal(); };
    const qreal before = extent();

    // The request must be waiting before it is released, so that the place was measured without
    // the older page.
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    server.faults().release();
    // Each poll draws a frame so that the new rows are laid out. A growth of over 1000 pixels
    // means a page, not a small correction.
    ASSERT_EVENTUALLY((window().grabWindow(), extent()), Gt(before + 1000));
    EXPECT_EQ(bottomOf(oldestLoaded), place);
}

TEST_F(ScrollJourney, AQuoteLeadsToItsMessageTwoHundredBackCentredAndHighlighted)
{
    fillHistory(230);
    const auto target = rows.at(30);
    // The quoted words differ from the target's own text, so the click finds the quote and nothing
    // else.
    says("bob", "About this", {{"reply_to", QJsonObject{{"msg_id", idOf(target)}, {"content", "Far"}}}});
    // No message has this id, so this quote leads nowhere.
    says("bob", "And this", {{"reply_to", QJsonObject{{"msg_id", "gone"}, {"content", "Lost"}}}});
    enter();
    item(inList("Far"));
    // The highlight fades with time, so the clock stands still until it has been checked.
    Clock::freeze();

    click(inList("Far"));
    item(target + " > highlight");
    EXPECT_EVENTUALLY(rectOf(target).center().y(), DoubleNear(rectOf("messageList").center().y(), 1));
    // The jump must not make rows for the 200 messages in between.
    EXPECT_LT(find("messageList")->childItems().size(), 40);
    screenshot("jump");
    // Its row passes to another message, which is not highlighted, not even while the highlight fades.
    const auto& lit = scrollUntilHandedOn(target, 500);
    const auto* light = lit.findChild<QQuickItem*>("highlight");
    // A row without a highlight is as good as one whose highlight is fully transparent.
    EXPECT_TRUE(!light || light->opacity() == 0);
    Clock::advance(2s);
    waitUntilGone("highlight");

    // The second quote is among the newest messages, so the view has to return to them first.
    click("latestButton");
    click(inList("Lost"));
    item("The message is not in the current view");
}

} // namespace
} // namespace jorvex
