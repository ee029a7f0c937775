#include "features/home/shell/ShellCommands.h"

namespace jorvex {
namespace {

TEST(ListPane, TheTimelineWidensForTwoColumnsWhereAPostStillFitsBesideIt)
{
    using enum DesktopDestination;
    const struct {
        DesktopDestination destination;
        qreal available;
        qreal width;
    } cases[] = {
        // Beside the rail of a window 1440 wide, and of one 800 wide.
        {moments, 1392, 420},
        {moments, 752, 204},
        // Two columns and a post's panel just fit, or just do not.
        {moments, 782, 420},
        {moments, 781, 204},
        {messages, 1392, 204},
        {contacts, 1392, 204},
        // A window narrower than the pane leaves room for the divider.
        {messages, 150, 149},
        {moments, 0, 0},
    };
    for (const auto& [destination, available, width] : cases)
        EXPECT_DOUBLE_EQ(listPaneWidth(destination, available), width)
            << int(destination) << " " << available;
}

} // namespace
} // namespace jorvex
