/*
 * Checks how a chat's look is put together from layers: a room's own choice comes first, then the
 * account's, then the built-in default. Choices are stored under keys that name the account and
 * the room, so the tests write raw values, or save through the providers, and read the result back
 * through newly made objects. An account has to be set before a room's choice can be saved.
 * Restarting the container discards what is held in memory and leaves the stored preferences to
 * speak.
 */
#include "shared/appearance/ChatAppearance.h"

#include "core/router/AppSnackBar.h"
#include "support/Testing.h"

namespace jorvex {
namespace {

using Appearance = ContainerTest;

// An index outside the presets is moved to the nearest one, so 99 gives preset 23 and -3 gives
// preset 0. An unknown type is read as a gradient, while a known type whose own data is missing
// falls back to the default background.
TEST_F(Appearance, AStoredBackgroundIsReadWhateverItHolds)
{
    const auto preset = [](int index) { return ChatBackground::ofGradient(presetGradients().at(index)); };
    const struct {
        QString type;
        int index;
        ChatBackground background;
    } cases[] = {
        {"gradient", 99, preset(23)},
        {"gradient", -3, preset(0)},
        {"plaid", 5, preset(5)},
        {"pattern", 5, {}},
        {"solid", 5, {}},
        {"image", 5, {}},
    };
    AccountPreferences preferences(preferencesProvider(), "a1");
    for (const auto& [type, index, background] : cases) {
        preferences.setString("chat_bg_type", type);
        preferences.setInteger("chat_bg_gradient_index", index);
        // A new notifier for each case, so that the value comes from the preferences just written.
        EXPECT_EQ(ChatBackgroundNotifier(preferences).value(), background) << type.toStdString();
    }
}

TEST_F(Appearance, AGroupOverridesOnlyWhatItChoseAndEveryChoiceBelongsToItsAccount)
{
    // Half transparent, to show that the alpha survives storing.
    const QColor haze(10, 20, 30, 128);
    await(appContainer().setAccount("a1"));
    {
        // The block lets go of the room's handle before the container that it came from is
        // restarted.
        const auto group = chatAppearanceProvider("c9");
        ASSERT_TRUE(group->saveRoomBubbles({.incoming = Qt::red}));
        // Colours are stored as decimal ARGB numbers; opaque red, 0xFFFF0000, is 4294901760. The
        // pair is written whole, so the colour that was not given is filled in.
        EXPECT_THAT(*preferencesProvider().strings("room_bubbles:a1:c9"),
                    ElementsAre("4287488199", "4294901760"));
        // The account changes all three after the room chose its bubbles. The room keeps its red
        // but follows the font size, which it never set.
        bubbleColorProvider().setIncomingColor(Qt::blue);
        messageSettingsProvider().setFontSize(30);
        chatBackgroundProvider().setSolidColor(haze);
        EXPECT_EQ(group->incomingColor(), Qt::red);
        EXPECT_EQ(group->fontSize(), 30);
        EXPECT_EQ(chatAppearanceProvider({})->incomingColor(), Qt::blue);
    }

    restartContainer();
    await(appContainer().setAccount("a2"));
    {
        const auto other = chatAppearanceProvider("c9");
        EXPECT_EQ(other->incomingColor(), Qt::white);
        EXPECT_EQ(other->fontSize(), 14);
        EXPECT_EQ(other->background(), ChatBackground());
    }
    await(appContainer().setAccount("a1"));
    EXPECT_EQ(chatAppearanceProvider({})->incomingColor(), Qt::blue);
    const auto group = chatAppearanceProvider("c9");
    EXPECT_EQ(group->background(), ChatBackground::ofColor(haze));
    EXPECT_EQ(group->incomingColor(), Qt::red);
    // Dropping the room's choice uncovers the account's blue, not the default white.
    EXPECT_TRUE(group->useDefault(ChatAppearance::RoomOption::Bubbles));
    EXPECT_EQ(group->incomingColor(), Qt::blue);
}

TEST_F(Appearance, DamagedOverridesAreIgnoredAndImpossibleOnesRefused)
{
    auto& preferences = preferencesProvider();
    const RoomStyle room(preferences, "a1", "c9");
    // Bubbles need exactly two readable numbers; a wrong count or a single unreadable entry
    // discards the pair.
    for (const auto& texts : {QStringList{"1"}, {"1", "2", "3"}, {"1", "x"}, {"1", "x", "2"}}) {
        preferences.setStrings("room_bubbles:a1:c9", texts);
        EXPECT_EQ(room.bubbles(), std::nullopt);
    }
    // A background is more lenient: the unreadable first entry is passed over and the colour in
    // the second still counts.
    preferences.setStrings("room_background:a1:c9", {"x", "4294901760"});
    EXPECT_EQ(room.background(), ChatBackground::ofColor(Qt::red));
    preferences.setNumber("room_fontSize_v2:a1:c9", 30);
    // A room's stored size of 30 is brought down to its limit of 24.
    EXPECT_EQ(room.fontSize(), 24);

    // No account is set in the container yet, so there is nobody to save the choice for.
    EXPECT_FALSE(chatAppearanceProvider("c9")->saveRoomFontSize(16));
    EXPECT_EQ(appSnackBarProvider().text(), "Could not save. Try again.");
    await(appContainer().setAccount("a1"));
    // An image background without an image is refused, and the stored red stays as it was.
    EXPECT_FALSE(chatAppearanceProvider("c9")->saveRoomBackground({.type = ChatBackgroundType::image}));
    EXPECT_EQ(room.background(), ChatBackground::ofColor(Qt::red));
}

} // namespace
} // namespace jorvex
