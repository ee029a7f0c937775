/*
 * Checks how single messages are drawn and how they answer the mouse: text, mentions, cards,
 * countdowns, burning messages and bubble colours. Messages that the usual helpers would not
 * produce are sent as plain ones and then rewritten in the server's store before the client reads
 * them. Colours are judged from pixels of the grabbed window, at places worked out from the
 * rectangles of the items. Tests about time freeze the clock, so seconds pass only when they
 * advance it.
 */
#include "journeys/timeline/TimelineJourney.h"
#include "shared/appearance/MessageStyle.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace jorvex {
namespace {

// Values of a message's type, given to sends() or written into a stored message.
constexpr int locationKind = 6;
constexpr int cardKind = 10;

TEST_F(TimelineJourney, TextIsSelectedAndCopiedAsItsSource)
{
    const QString source = "ab 😂 <i>cd</i> words";
    says("bob", source);
    // A message of nothing but emoji is drawn large, which the wait for "largeEmoji" checks.
    says("bob", "😂👍");
    says("alice",
         "See https://example.org/a?b=1, then 😂 and a second line that goes on until it has to wrap, "
         "中文也是一样的。");
    enter();
    item("largeEmoji");

    const auto text = rectOf(inList(source)).toRect();
    // The drag starts one pixel inside the left edge and ends 30 pixels beyond the right one, so
    // it covers the whole line.
    QTest::mousePress(&window(), Qt::LeftButton, {}, {text.left() + 1, text.center().y()});
    QTest::mouseMove(&window(), {text.right() + 30, text.center().y()});
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, {text.right() + 30, text.center().y()});
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), source);

    // Ten pixels from the right edge lies the last word. With that word selected, the menu copies
    // "words" and not the whole message.
    QTest::mouseDClick(&window(), Qt::LeftButton, {}, {text.right() - 10, text.center().y()});
    choose(source, "Copy");
    EXPECT_EVENTUALLY(QGuiApplication::clipboard()->text(), "words");
    // Last: the pictures switch language and theme, which lays the bubble out again.
    screenshots("texts");
}

TEST_F(TimelineJourney, AMentionIsDrawnInTheLinkColourInBothBubbles)
{
    chatId = server.as("bob").createGroup("Hikers", {"alice"});
    says("bob", "@Alice bring water");
    says("alice", "@Bob fine thanks");
    enter("Hikers");
    // Blue stands out of the bubbles' greys, greens and whites.
    const auto bluish = [&](const QString& text, qreal from, qreal to) {
        // The frame is grabbed once for each call, and the two fractions limit the count to a
        // vertical strip of the text's rectangle.
        const auto image = window().grabWindow();
        const auto rect = rectOf(inList(text));
        int count = 0;
        for (int x = int(rect.left() + from * rect.width()); x < int(rect.left() + to * rect.width()); ++x) {
            for (int y = int(rect.top()); y < int(rect.bottom()); ++y) {
                const auto colour = image.pixelColor(x, y);
                // White gives 255 - 255 = 0, and a green such as #8DE0C7 gives 199 - 141 = 58,
                // just under the limit. Only a clear blue is counted.
                count += colour.blue() - colour.red() > 60 ? 1 : 0;
            }
        }
        return count;
    };
    for (const auto* text : {"@Alice bring water", "@Bob fine thanks"}) {
        SCOPED_TRACE(text);
        // The mention lies within the first 30 percent of the text. The last 40 percent must hold
        // no blue at all, so the colour ends with the name.
        EXPECT_GT(bluish(text, 0, 0.3), 10);
        EXPECT_EQ(bluish(text, 0.6, 1), 0);
    }
    screenshots("mentions");
}

TEST_F(TimelineJourney, HostileTextsDrawAndLeaveTheListUsable)
{
    const auto first = says("bob", "First");
    auto& stored = server.chat(chatId).messages;
    // In turn: a word with no place to break, 50,000 short lines, 5,000 emoji, one letter under
    // 20,000 accents, and the address of a local file.
    for (const auto& text :
         {QString(100'000, 'W'), QString("a\n").repeated(50'000), QString("😂").repeated(5'000),
          'e' + QString(20'000, QChar(0x0301)), QString("file:///etc/passwd")}) {
        // says() appends a harmless message, and back() is then that message. Rewriting it in the
        // store puts the text there without sending it through the server's own checks.
        says("bob", "-");
        stored.back().content["text"] = text;
    }
    const auto unknown = says("bob", "-");
    // A type that the client does not know, and below it a card without a contact. Both must still
    // get a row.
    stored.back().type = 77;
    stored.back().content = {};
    const auto card = says("bob", "-");
    stored.back().type = cardKind;
    stored.back().content = {};
    enter();

    item(card);
    item(unknown);
    // A width above 4 pixels shows that the letter is laid out under its accents.
    EXPECT_GT(item(inList("e" + QString(QChar(0x0301)) + "*")).width(), 4);
    screenshot("hostile");
    auto& list = item("messageList");
    // Every poll moves to the top again, since the content may still grow or shift while rows are
    // laid out.
    ASSERT_EVENTUALLY((list.setProperty("contentY", 0), shows(first)), true);
    screenshot("hostile-top");
}

TEST_F(TimelineJourney, CardsShowWhatTheyHoldAndLeadToIt)
{
    const auto card = sends(
        "bob", cardKind,
        {{"contact",
          QJsonObject{{"user_id", server.userId("carol")}, {"nickname", "Carol"}, {"username", "carol"}}}});
    const auto place = sends("alice", locationKind,
                             {{"location", QJsonObject{{"latitude", 31.2},
                                                       {"longitude", 121.5},
                                                       {"title", "The pier"},
                                                       {"address", "1 Harbour Road"}}}});
    for (const auto* emoji : {"👍", "😂"}) {
        accepted(server.as("bob").post("/message/reaction/add",
                                       {{"chat_id", chatId}, {"msg_id", idOf(place)}, {"emoji", emoji}}));
    }
    says("bob", "视频通话 03:12");
    server.chat(chatId).messages.back().type = 11;
    enter();

    item(card + " > @carol");
    item(place + " > reactions > 👍");
    item(inList("Video Call 03:12"));
    EXPECT_EVENTUALLY(item(place + " > map").property("hasImage").toBool(), true);
    // The centre is latitude, then longitude, with six decimals: 31.2 becomes 31.200000. Swapped
    // values would show another place.
    EXPECT_EQ(server.requests("/staticmap.php").value(0).query("center"), "31.200000,121.500000");
    screenshots("cards");

    click(card + " > contactCard");
    // Only the start of the route is compared, so more may follow the user's id.
    EXPECT_EVENTUALLY(router().location().toStdString(),
                      StartsWith("/user/" + server.userId("carol").toStdString()));
}

TEST_F(TimelineJourney, ACountdownRunsOutAndABurningMessageStaysLockedUntilOpened)
{
    const auto secret = says("bob", "A secret", {{"burn_after_read", true}, {"burn_after_seconds", 5}});
    enter();
    item(secret + " > Burn After Reading");
    // Frozen before the countdown is sent, so that its 30 seconds are still whole when it is read.
    Clock::freeze();
    says("bob", "[倒计时 · 30秒 · 蓝色] Launch");

    item("Launch，30 seconds remaining");
    // While the message is locked, its menu must offer no way to take the text out, but it can be
    // deleted.
    EXPECT_THAT(menuOf(secret + " > Burn After Reading"),
                AllOf(Contains("Delete"), Not(Contains("Copy")), Not(Contains("Forward"))));
    press(Qt::Key_Escape);
    EXPECT_FALSE(shows("A secret"));
    screenshots("countdown");

    click(secret + " > Burn After Reading");
    item(secret + " > A secret");
    item("Deletes in 5s");
    screenshot("burning");
    // The 5 seconds began when the message was opened, so 18 seconds burn it and leave the
    // countdown at 30 - 18 = 12. The next 12 bring it to its end.
    Clock::advance(18s);
    waitUntilGone(secret);
    item("Launch，12 seconds remaining");
    Clock::advance(12s);
    item("Launch，Ended");
}

TEST_F(TimelineJourney, OthersBubblesTurnDarkWithTheThemeUnlessTheUserChoseTheirColour)
{
    const auto theirs = says("bob", "Are the boots dry yet?");
    const auto mine = says("alice", "Almost, by the stove");
    enter();
    // Inside each bubble, clear of its text.
    const auto fillOf = [&](const QString& target) {
        const auto box = rectOf(target + " > bubble").toRect();
        return window().grabWindow().pixelColor(box.left() + 3, box.center().y());
    };
    EXPECT_EVENTUALLY(fillOf(theirs), QColor(Qt::white));

    setTheme(ThemeMode::dark);
    EXPECT_EVENTUALLY(fillOf(theirs), QColor(0x202735));
    // Read without waiting: the other bubble has already turned dark, so the theme is applied.
    EXPECT_EQ(fillOf(mine), QColor(0x8DE0C7));
    screenshot("dark-bubbles");

    // The theme is still dark here, so the chosen colour has to win over the dark fill.
    bubbleColorProvider().setIncomingColor(QColor(0xFFE0B2));
    EXPECT_EVENTUALLY(fillOf(theirs), QColor(0xFFE0B2));
}

} // namespace
} // namespace jorvex
