#include "host/channels/capture/RegionSelection.h"
#include "support/Testing.h"

namespace jorvex::host {
namespace {

// A second monitor lies left of the main one.
constexpr QRect screen(-100, 0, 1100, 700);
const QList<QRect> windows{{999, 0, 50, 50}, {50, 50, 100, 100}, {0, 0, 800, 600}, {900, 650, 400, 400}};

TEST(RegionSelection, FollowsAPressAndItsMoves)
{
    const struct {
        QList<QPoint> path;
        QRect chosen;
        bool usable;
    } cases[] = {
        {{{60, 60}}, {50, 50, 100, 100}, true},
        {{{150, 60}}, {0, 0, 800, 600}, true},
        {{{950, 690}}, {900, 650, 100, 50}, true},
        {{{999, 10}}, {}, false},
        {{{148, 148}, {151, 151}}, {50, 50, 100, 100}, true},
        {{{10, 10}, {14, 10}}, {10, 10, 5, 1}, false},
        {{{10, 10}, {30, 30}, {11, 9}}, {10, 9, 2, 2}, true},
        {{{10, 10}, {-500, 5000}}, {-100, 10, 111, 690}, true},
    };
    for (const auto& [path, chosen, usable] : cases) {
        RegionSelection selection(screen, windows);
        selection.press(path.first());
        for (const auto point : path)
            selection.moveTo(point);
        EXPECT_EQ(selection.rect(), chosen) << path.last().x();
        EXPECT_EQ(selection.isUsable(), usable) << path.last().x();
    }
}

TEST(RegionSelection, HintsAtTheNextStep)
{
    RegionSelection selection(screen, windows);
    selection.moveTo({850, 10});
    EXPECT_EQ(selection.hint(), "拖动选择截图范围   Esc 或右键取消");
    selection.press({10, 10});
    EXPECT_EQ(selection.hint(), "800 × 600 px   点击截取窗口 · 拖动框选");
    selection.moveTo({19, 29});
    EXPECT_EQ(selection.hint(), "10 × 20 px   松开完成 · 右键取消");
}

TEST(RegionSelection, KeepsTheLabelOnThePointersMonitor)
{
    const QRect monitor(1000, 0, 800, 600);
    EXPECT_EQ(labelBox({200, 40}, {1100, 100}, monitor, 8), QRect(1116, 124, 200, 40));
    EXPECT_EQ(labelBox({200, 40}, {1790, 536}, monitor, 8), QRect(1600, 560, 200, 40));
    EXPECT_EQ(labelBox({900, 40}, {1790, 590}, monitor, 12), QRect(1000, 526, 900, 40));
}

} // namespace
} // namespace jorvex::host
