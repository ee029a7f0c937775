/*
 * Walks one account through the two levels of chat look: a global setting, and a group's own
 * setting that overrides it field by field. Each change is made through the settings pages, then
 * checked both in the provider's value and in the text size that a message bubble really uses. The
 * steps build on each other: the global size is 18, the group's own becomes 22, and later checks
 * rely on both. A restart and a change of account show how long, and for whom, the choices hold.
 */
#include "core/router/Router.h"
#include "shared/appearance/ChatAppearance.h"
#include "support/journey/Journey.h"

#include <QTest>

namespace jorvex {
namespace {

using ChatLook = Journey;

/// Clicks the font slider where it stands for the size.
void slideTo(QQuickWindow& window, const QRectF& track, double size)
{
    // The handle's centre runs from half its width to the track's end less that.
    constexpr double handle = 16;
    // Sizes run from 12 to 24 along the track less one handle width. For 18 the fraction is 6 /
    // 12, the exact middle; 12 gives the left end plus 8 and 24 the right end less 8.
    const auto x = track.left() + handle / 2 + (size - 12) / 12 * (track.width() - handle);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPointF(x, track.center().y()).toPoint());
}

TEST_F(ChatLook, AGroupKeepsItsOwnLookForItsAccountAndFollowsTheGlobalOneWhereItHasNone)
{
    const auto group = server.as("bob").createGroup("Hike", {"alice"});
    const auto privateChat = server.as("bob").chatWith("alice");
    server.as("bob").sendText(group, "Boots by the door");
    server.as("bob").sendText(privateChat, "See you at six");
    signIn("alice");
    // The size that the message's bubble sets its text in.
    const auto sizeOf = [&](const QString& text) {
        // The found item need not carry the size itself, so the search climbs through its parents
        // to the nearest one that has the property.
        for (QQuickItem* at = find("messageList > " + text); at; at = at->parentItem()) {
            if (const auto size = at->property("pixelSize"); size.isValid())
                return size.toDouble();
        }
        // No real size is negative, so a message that is not on show yet cannot match an expected
        // size.
        return -1.0;
    };

    router().push("/settings/font-size");
    item("messageFontPage");
    slideTo(window(), rectOf("fontSizeSlider"), 18);
    EXPECT_EQ(textOf("fontSizeLabel"), "18");
    screenshots("font-size");
    click("fontSizeDone");
    waitUntilGone("messageFontPage");
    EXPECT_EQ(messageSettingsProvider().value().fontSize, 18);

    openChat("Hike");
    EXPECT_EVENTUALLY(sizeOf("Boots by the door"), 18);
    router().push(makeAddress({"settings", "chat-settings"}, {{"chat_id", group}}));
    item("Only for this group on this device");
    screenshots("group-chat-settings");
    click("bubbleColorRow");
    item("bubblePickerPage");
    click("bubbles-3");
    screenshots("bubble-picker");
    click("Done");
    click("fontSizeRow");
    slideTo(window(), rectOf("fontSizeSlider"), 22);
    click("fontSizeDone");
    waitUntilGone("messageFontPage");
    EXPECT_EQ(textOf("fontSizeRow"), "Font Size 22");
    press(Qt::Key_Escape);
    waitUntilGone("chatSettingsPage");
    EXPECT_EVENTUALLY(sizeOf("Boots by the door"), 22);

    router().push("/settings/chat-settings");
    click("chatBackgroundRow");
    click("background-5");
    screenshots("background-picker");
    click("Done");
    press(Qt::Key_Escape);
    waitUntilGone("chatSettingsPage");
    const auto global = ChatBackground::ofGradient(presetGradients().at(5));
    // The group has its own bubble colour and font size but no background, so this field still
    // comes from the global look, while the colour below stays the group's.
    EXPECT_EQ(chatAppearanceProvider(group)->background(), global);
    EXPECT_EQ(chatAppearanceProvider({})->background(), global);
    EXPECT_EQ(chatAppearanceProvider(group)->outgoingColor(), QColor(0xD5F5E3));

    restartClient();
    openChat("Hike");
    EXPECT_EVENTUALLY(sizeOf("Boots by the door"), 22);
    openChat("Bob");
    // The private chat still has the global 18, so the group's 22 did not spread to it.
    EXPECT_EVENTUALLY(sizeOf("See you at six"), 18);

    switchTo("bob");
    openChat("Hike");
    EXPECT_EVENTUALLY(sizeOf("Boots by the door"), 14) << "another account starts from the defaults";
    EXPECT_EQ(chatAppearanceProvider(group)->background(), ChatBackground());

    switchTo("alice");
    router().push(makeAddress({"settings", "font-size"}, {{"chat_id", group}}));
    click("Use default");
    waitUntilGone("messageFontPage");
    openChat("Hike");
    EXPECT_EVENTUALLY(sizeOf("Boots by the door"), 18);
    // With its own size dropped, the group must follow later global changes too, here in a chat
    // that is already open.
    messageSettingsProvider().setFontSize(20);
    EXPECT_EVENTUALLY(sizeOf("Boots by the door"), 20);
}

} // namespace
} // namespace jorvex
