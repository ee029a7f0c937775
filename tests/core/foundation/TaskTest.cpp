/*
 * Checks the coroutine tasks and the helpers that time, order and share them. Inputs are completed
 * by hand and time is mostly moved by hand, so a test decides what happens first. The Worker's
 * coroutines belong to the object that they were called on: destroying it destroys their frames,
 * and whoever awaits them gets TaskAbandoned.
 */
#include "core/async/Coordination.h"
#include "support/Testing.h"

#include <QThread>

namespace jorvex {
namespace {

struct Worker : QObject {
    // `held` lives in the coroutine's frame, so its use count shows a test whether that frame
    // still exists.
    Task<int> doubled(Task<int> input, std::shared_ptr<int> held = {})
    {
        const int value = co_await input;
        held.reset();
        co_return 2 * value;
    }

    Task<> leaveThenWait(std::shared_ptr<bool> resumed)
    {
        // From here on nothing may touch the object. The flag is shared, so the test can still
        // read it afterwards.
        delete this;
        co_await nextTurn();
        *resumed = true;
    }

    Task<> takeTurn(SerialQueue* queue, QStringList* trace, QString name, Duration work)
    {
        // `turn` keeps the place in the queue until the frame ends, so the delay below is time
        // that later callers wait.
        const auto turn = co_await queue->enter();
        trace->append(name);
        co_await delay(work);
    }
};

TEST(Task, EveryAwaiterGetsTheResultOrTheException)
{
    Worker worker;
    const Completer<int> good, bad;
    const auto first = worker.doubled(good.task());
    // The inner call makes 6 of the 3 and the outer one 12, while `first` awaits the same input.
    const auto second = worker.doubled(worker.doubled(good.task()));
    const auto failing = worker.doubled(bad.task());
    good.complete(3);
    bad.fail(std::make_exception_ptr(std::runtime_error("broken")));

    EXPECT_FALSE(first.isDone()) << "nothing resumes inside the completing call";
    EXPECT_EQ(await(first), 6);
    EXPECT_EQ(await(second), 12);
    EXPECT_THROW(await(failing), std::runtime_error);
}

TEST(Task, GoesWithItsOwnerAndAbandonsWhoeverAwaitsIt)
{
    Worker survivor;
    auto owner = std::make_unique<Worker>();
    const Completer<int> input;
    const auto held = std::make_shared<int>();
    const auto outer = survivor.doubled(owner->doubled(input.task(), held));

    // The input is complete before the owner goes, so a resumption is already due and has to be
    // dropped.
    input.complete(1);
    owner.reset();

    EXPECT_EQ(held.use_count(), 1) << "the frame is destroyed with the owner";
    EXPECT_THROW(await(outer), TaskAbandoned);
}

TEST(Task, DoesNotResumeAfterDestroyingItsOwnOwner)
{
    const auto resumed = std::make_shared<bool>(false);
    EXPECT_THROW(await((new Worker)->leaveThenWait(resumed)), TaskAbandoned);
    settle();
    EXPECT_FALSE(*resumed);
}

TEST(Task, BackgroundWorkRunsOffTheThreadAndReportsItsFailure)
{
    EXPECT_NE(await(inBackground([] { return QThread::currentThread(); })), QThread::currentThread());
    EXPECT_THROW(await(inBackground([] { throw std::logic_error("no"); })), std::logic_error);
}

TEST(Task, DeadlineYieldsNothingOnlyWhenItPassesFirst)
{
    Clock::freeze();
    const Completer<int> quick, slow;
    const auto inTime = withDeadline(5s, quick.task());
    const auto late = withDeadline(5s, slow.task());
    // `quick` completes at 4999 ms, one before the deadline; `slow` is still open at 5000.
    Clock::advance(4999ms);
    quick.complete(7);
    Clock::advance(1ms);

    EXPECT_EQ(await(inTime), 7);
    EXPECT_EQ(await(late), std::nullopt);
}

TEST(Clock, AdvancingFiresTimersAtTheirOwnTimes)
{
    Clock::freeze();
    const auto start = Clock::nowMs();
    QList<qint64> ticks;
    Timer timer;
    timer.every(10s, [&] {
        ticks.append(Clock::nowMs() - start);
        if (ticks.size() == 3)
            timer.stop();
    });
    // One step passes over three ticks, and each must see its own time rather than the end of the
    // hour.
    Clock::advance(1h);

    EXPECT_THAT(ticks, ElementsAre(10'000, 20'000, 30'000));
    EXPECT_EQ(Clock::nowMs() - start, 3'600'000);
}

TEST(Clock, AdvancingARunningClockMovesItsTimeAtLeastThatFar)
{
    // The wall's milliseconds and the elapsed timer's turn over at different moments, so a distance measured
    // on one falls short on the other unless the clock makes up for it.
    Clock::reset();
    // The two clocks disagree only at some moments, hence the many steps.
    for (int step = 0; step < 20'000; ++step) {
        const auto before = Clock::nowMs();
        Clock::advance(1s);
        ASSERT_GE(Clock::nowMs() - before, 1'000) << "step " << step;
    }
}

TEST(SerialQueue, KeepsTheOrderWhenAWaiterDisappears)
{
    Clock::freeze();
    SerialQueue queue;
    QStringList trace;
    Worker worker;
    auto leaver = std::make_unique<Worker>();
    worker.takeTurn(&queue, &trace, "first", 2s);
    leaver->takeTurn(&queue, &trace, "gone", 1s);
    worker.takeTurn(&queue, &trace, "last", 1s);
    leaver.reset();

    // "first" ends at 2000 ms and "last" at 3000, so at 3999 the queue is idle.
    Clock::advance(1999ms);
    EXPECT_THAT(trace, ElementsAre("first"));
    Clock::advance(2s);
    EXPECT_THAT(trace, ElementsAre("first", "last"));
    EXPECT_TRUE(queue.isIdle());
}

TEST(SingleFlight, SharesARunOnlyWhileItLasts)
{
    KeyedSingleFlight<QString> flights;
    int runs = 0;
    const auto start = [&] { return ++runs, nextTurn(); };
    flights.run("a", start);
    flights.run("b", start);
    // Joins the run of "a" that is still out, so there are two runs, one for each key.
    await(flights.run("a", start));
    EXPECT_EQ(runs, 2);
    await(flights.run("a", start));
    EXPECT_EQ(runs, 3);
}

} // namespace
} // namespace jorvex
