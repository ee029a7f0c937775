#include "journeys/access/Pictures.h"
#include "support/journey/Journey.h"
#include "tools/devserver/model/Contacts.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>

namespace jorvex {
namespace {

/// Far more stops than any screen has, so that a focus chain that never reaches its target fails.
constexpr int mostTabs = 80;

/// Alice and a friend who has written to her, driven from the keyboard alone once she is in.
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

    /// Presses Tab until the named control has the focus, and tells the names it passed on the way.
    QStringList tabTo(const QString& name, bool backwards = false) const
    {
        QStringList passed;
        for (int tab = 0; tab < mostTabs && focused() != name; ++tab) {
            if (backwards)
                press(Qt::Key_Tab, Qt::ShiftModifier);
            else
                press(Qt::Key_Tab);
            passed.append(focused());
        }
        EXPECT_EQ(focused(), name) << "Tab passed " << passed.join(" | ").toStdString();
        return passed;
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
    ASSERT_EVENTUALLY(focused(), "Bob");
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
    ASSERT_EVENTUALLY(focused(), "Bob") << "the row takes the focus back, and the page stays";

    press(Qt::Key_Menu);
    tabTo("Mute");
    press(Qt::Key_Space);
    EXPECT_EVENTUALLY(server.chat(bobChat).member(server.userId("alice")).notificationsOff, true);
    waitUntilGone("Mute");
    EXPECT_EVENTUALLY(focused(), "Bob");
}

} // namespace
} // namespace jorvex
