// The timeline of a heavy user, worked by a script that measures it:
//
//     bench_moments MOMENTS OPENINGS [scroll | paged]
//
// It opens a feed of MOMENTS posts with pictures OPENINGS times. With `scroll` it scrolls the feed from its
// end to its top instead; with `paged` it first pages through the whole feed, then opens it.

#include "bench/AtRest.h"
#include "bench/WholeApplication.h"
#include "channel/Allocator.h"
#include "core/router/DesktopSelection.h"
#include "core/services/session/AuthService.h"
#include "domain/moments/MomentNotifier.h"
#include "support/window/WindowDriver.h"

namespace jorvex::bench {
namespace {

class MomentsBench : WindowDriver {
public:
    MomentsBench(QQuickWindow& window, int moments) : WindowDriver(window)
    {
        item("username");
        await(authServiceProvider().login({"alice", "jorvex123"}));
        await(apiClientProvider().post(ApiPath("bench") / "moments" / QString::number(moments)));
        window.resize(1100, 720);
        showFeed();
        insist([] { return momentProvider().isInitialized() && momentProvider().moments().count() > 0; },
               "the first page", 5min);
    }

    /// The growth of the memory that the program holds itself, from the 20th to the last opening of the feed,
    /// each after another destination, once the pictures that the feed asked for are in.
    void openings(int count, const QByteArray& figure)
    {
        const auto openOnce = [&](int) {
            desktopSelectionProvider().switchDestination(DesktopDestination::messages);
            rest(50ms);
            showFeed();
        };
        reportGrowthOverOpenings(count, 20, figure, openOnce, {}, 5min);
    }

    void pageAll()
    {
        auto& moments = momentProvider();
        while (moments.hasMore())
            await(moments.loadMore());
    }

    /// Every page of the feed, then its frames from the end to the top.
    void scroll()
    {
        pageAll();
        auto& list = item("momentsFeed");
        for (int step = 0; step < 20; ++step) {
            // The end moves as rows below the fold are measured.
            list.setProperty("contentY", list.property("contentHeight").toDouble() +
                                             list.property("originY").toDouble() - list.height());
            rest(100ms);
        }
        rest(1s);
        const auto frames = scrollFrames(list);
        report("moments_frame_ms", frames.p95);
        report("moments_slow_frames_pct", frames.slowPercent);
    }

private:
    void showFeed()
    {
        desktopSelectionProvider().switchDestination(DesktopDestination::moments);
        item("momentsFeed");
    }
};

} // namespace
} // namespace jorvex::bench

int main(int argc, char** argv)
{
    using namespace jorvex;
    // As the application's own process does, before any thread starts.
    channel::boundAllocatorArenas();
    const QGuiApplication application(argc, argv);
    const auto arguments = QGuiApplication::arguments();

    bench::WholeApplication whole;
    auto& window = whole.window;

    bench::MomentsBench bench(window, arguments.value(1).toInt());
    if (arguments.value(3) == "paged") {
        bench.pageAll();
        bench.openings(arguments.value(2).toInt(), "moments_paged_leak_mib");
    } else if (arguments.value(3) == "scroll") {
        bench.scroll();
    } else {
        bench.openings(arguments.value(2).toInt(), "moments_leak_mib");
    }
}
