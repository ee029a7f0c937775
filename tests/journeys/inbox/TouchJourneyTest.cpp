/*
 * Tests the inbox rows under touch gestures, with the inbox shown as its own page instead of
 * inside the shell. The helpers build swipes and long presses from mouse events on the window, and
 * the tests then check the router's address and what the server holds for Alice. openTouchInbox()
 * has to run before a gesture.
 */
#include "InboxJourney.h"
#include "domain/chat/list/ChatPreview.h"
#include "support/e2ee/EncryptingActor.h"

#include <QTest>

namespace jorvex {
namespace {

/// The inbox as a page of its own, which has touch rows.
class TouchJourney : public InboxJourney {
protected:
    void openTouchInbox()
    {
        openInbox();
        router().show({"Jorvex.Inbox/ChatPage"});
        waitUntilGone("rail");
    }

    // Drags leftwards from a fixed x of 600; the row only supplies the height. A distance of 140
    // leaves the actions shut and 141 opens them.
    void swipe(const QString& name, int distance)
    {
        const QPoint start(600, int(rectOf("inbox > " + name).center().y()));
        QTest::mousePress(&window(), Qt::LeftButton, {}, start);
        QTest::mouseMove(&window(), start - QPoint(distance, 0));
        QTest::mouseRelease(&window(), Qt::LeftButton, {}, start - QPoint(distance, 0));
    }

    // Keeps the button down until the preview card appears, since an earlier release would make
    // this an ordinary click.
    void hold(const QString& name)
    {
        const auto point = rectOf("inbox > " + name).center().toPoint();
        QTest::mousePress(&window(), Qt::LeftButton, {}, point);
        item("previewCard");
        QTest::mouseRelease(&window(), Qt::LeftButton, {}, point);
    }
};

TEST_F(TouchJourney, ASwipeRevealsActionsAndDeletingAsksInTheRow)
{
    bob.createGroup("Bakers", {"alice"});
    openTouchInbox();
    swipe("Bob", 140);
    waitUntilGone("Mute");

    swipe("Bob", 141);
    item("Read");
    screenshots("touch-rows");
    click("Mute");
    EXPECT_EVENTUALLY(aliceIn(bobChat).notificationsOff, true);
    waitUntilGone("Unmute");

    swipe("Bob", 200);
    click("Delete");
    click("confirmDelete");
    EXPECT_EVENTUALLY(aliceIn(bobChat).hidden, true);

    click("inbox > Carol");
    EXPECT_EVENTUALLY(Address(router().location()).path, "/chat/" + carolChat);
}

TEST_F(TouchJourney, ThePreviewDecryptsAndKeepsABurningMessageLocked)
{
    server.setSetting("message_crypto_mode", "strict");
    openTouchInbox();
    // Bob's messages are sealed for Alice's device, so her key has to reach the server before he
    // sends.
    ASSERT_EVENTUALLY(server.requestCount("PUT /user/e2ee/device-key"), Ge(1));
    EncryptingActor sealing{server, "bob"};
    sealing.sendText(bobChat, "Sealed words");
    sealing.sendText(bobChat, "👍");
    sealing.sendText(bobChat, "The secret", {{"burn_after_read", true}});

    hold("Bob");
    item("previewCard > Sealed words");
    item("previewCard > " + burnAfterReadPreviewText());
    EXPECT_FALSE(shows("The secret"));
    screenshots("preview");
    EXPECT_EQ(aliceIn(bobChat).readSeq, 0);

    doubleClick("Pin");
    waitUntilGone("previewCard");
    EXPECT_EVENTUALLY(aliceIn(bobChat).pinned, true);
    // The double click must end in a single request.
    EXPECT_EQ(server.requestCount("POST /chat/" + bobChat + "/pin"), 1);

    hold("Carol");
    click("previewCard");
    EXPECT_EVENTUALLY(Address(router().location()).path, "/chat/" + carolChat);
}

} // namespace
} // namespace jorvex
