/*
 * Drives the button that returns one room option to the global setting, once for the font size in
 * English and once for the bubbles in Chinese, and awaits each pushed page to see that the click
 * closes it.
 */
#include "core/router/Router.h"
#include "shared/appearance/ChatAppearance.h"
#include "support/journey/Journey.h"

namespace jorvex {
namespace {

using RoomAppearance = Journey;

TEST_F(RoomAppearance, UseDefaultDropsTheGroupsOwnChoiceAndClosesThePage)
{
    signIn("alice");
    const auto group = chatAppearanceProvider("g1");
    // 20 and red must differ from the global values, or the comparisons below would hold even if
    // the button did nothing.
    ASSERT_TRUE(group->saveRoomFontSize(20));
    ASSERT_TRUE(group->saveRoomBubbles({.outgoing = Qt::red, .incoming = Qt::green}));
    const auto useDefault = [&](ChatAppearance::RoomOption option) {
        // The page gets a bare pointer, so group has to stay alive until both pages have closed.
        return router().navigator()->push(
            dialogPage("Jorvex.ChatAppearance/UseDefaultButton",
                       {{"appearance", QVariant::fromValue(group.get())}, {"option", int(option)}}));
    };

    auto page = useDefault(ChatAppearance::RoomOption::FontSize);
    screenshots("use-default");
    click("Use default");
    await(page);
    EXPECT_EQ(group->fontSize(), messageSettingsProvider().value().fontSize);
    EXPECT_EQ(group->outgoingColor(), Qt::red) << "only the chosen option follows the global one again";

    // The second click finds the button by its Chinese label, so the language changes first.
    setLanguage(AppLanguage::zhCN);
    page = useDefault(ChatAppearance::RoomOption::Bubbles);
    click("跟随默认");
    await(page);
    EXPECT_EQ(group->outgoingColor(), bubbleColorProvider().value().outgoing);
}

} // namespace
} // namespace jorvex
