// The whole application, worked by a script that measures it:
//
//     bench_client CHATS HISTORY MIXED BURST OPENINGS IDLE_SECONDS UPLOAD_MIB CONTACTS [scenario...]
//
// The member list's group has JORVEX_BENCH_MEMBERS members, 5,000 unless given.

#include "bench/AtRest.h"
#include "bench/WholeApplication.h"
#include "channel/Allocator.h"
#include "core/async/UnderWay.h"
#include "core/router/Navigator.h"
#include "core/router/Router.h"
#include "core/services/session/AuthService.h"
#include "core/services/storage/Repositories.h"
#include "domain/chat/list/ChatEntries.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/chat/messages/MessageListNotifier.h"
#include "domain/contacts/book/ContactListNotifier.h"
#include "support/window/WindowDriver.h"

#include <QStyleHints>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <ctime>

namespace jorvex::bench {
namespace {

/// Longer than a closed conversation is kept, so that the next opening reads the store.
constexpr Duration gracePeriod = 31s;

// Each public method is one scenario. They share one window and one signed-in session, so the chat
// left open, the filled store and the warm caches of one scenario carry over into the next.
class Bench : WindowDriver {
public:
    Bench(QQuickWindow& window, int chats) : WindowDriver(window)
    {
        item("username");
        await(authServiceProvider().login({"alice", "jorvex123"}));
        // Everything later looks chats up by name through idOf, which needs them in the list
        // already.
        insist([&] { return chatListProvider().allChats().size() >= chats; }, "the inbox");
        window.resize(1100, 720);
        open("Short");
    }

    void inbox()
    {
        rest(3s);
        report("inbox_mib", pssMiB());
    }

    void idle(Duration time)
    {
        // A blinking caret is an animation in view.
        insist([] { return QGuiApplication::styleHints()->cursorFlashTime() == 0; }, "the caret to rest");
        rest(500ms);
        const auto before = std::clock();
        rest(time);
        // With the time in milliseconds, 1e5 is 100 per cent times 1000 ms: 0.05 s of processor
        // time over 10,000 ms gives 0.5. The clock adds up all threads, so several busy ones can
        // exceed 100.
        report("idle_cpu_pct", double(std::clock() - before) * 1e5 / CLOCKS_PER_SEC / double(time.count()));
    }

    void openChat(int history)
    {
        // The order matters: fillStore opens the chat that it fills, so Short is left open and the
        // first timed click, on Long, is a real switch. The rounds then alternate for the same
        // reason.
        fillStore("Long", history);
        fillStore("Short", 100);
        QHash<QString, QList<double>> times;
        for (int round = 0; round < 9; ++round) {
            for (const auto* name : {"Long", "Short"}) {
                Clock::advance(gracePeriod);
                rest(500ms);
                times[name].append(timeToOpen(name));
            }
        }
        // Of nine sorted times the share 0.5 picks index 4, the median, so a single slow round
        // does not move the figure.
        report("open_long_ms", percentile(times["Long"], 0.5));
        report("open_short_ms", percentile(times["Short"], 0.5));
    }

    void scroll()
    {
        open("Mixed");
        const auto messages = messageListProvider(idOf("Mixed"));
        // All pages are loaded before the scrolling, so that no frame is charged for fetching
        // older messages.
        while (messages->history().hasMore())
            await(messages->history().loadMoreMessages());
        rest(1s);
        scrollFrames(item("messageList")).report();
    }

    void burst(int count)
    {
        open("Short");
        const auto messages = messageListProvider(idOf("Short"));
        // Rows run from the newest down, so the first one gives the starting point: at seq 40 a
        // burst of 100 ends at 140. The wait below compares for equality, so nothing else may
        // write to the chat meanwhile.
        const auto lastSeq = messages->rows().first().seq + count;
        double longest = 0;
        QElapsedTimer sinceTick;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        // The tick can only run when the event loop turns, so the gap between two ticks shows how
        // long the UI thread was held.
        tick.callOnTimeout([&] {
            longest = std::max(longest, milliseconds(sinceTick));
            sinceTick.start();
        });
        sinceTick.start();
        tick.start(1ms);
        apiClientProvider().post(ApiPath("bench") / idOf("Short") / "burst" / QString::number(count));
        insist([&] { return messages->rows().first().seq == lastSeq; }, "the burst");
        // The tick goes on during this rest, so a stall from drawing the last messages still
        // counts.
        rest(1s);
        report("burst_stall_ms", longest);
    }

    /// Each chat is looked at until its pictures are in, however busy the machine, so that the first round of
    /// twenty leaves the caches as full as the last.
    void leak(int openings)
    {
        // 200 openings take the baseline at the 20th, after one full round of the twenty chats,
        // and both readings then have "Photos 0" open. Fewer than 10 openings would make the start
        // 0, which no opening bears, and the baseline would stay 0.
        reportGrowthOverOpenings(
            openings, openings / 10, "leak_mib",
            [&](int opening) { open(QString("Photos %1").arg(opening % 20)); },
            [] {
                // Passing the grace period lets the closed chats be dropped; the work that this
                // sets off has to end before memory is read, or it would count as growth.
                Clock::advance(gracePeriod);
                insist([] { return UnderWay::now() == 0; }, "the work that the closed chats left");
            });
    }

    void upload(qint64 mebibytes)
    {
        // The chat is opened before the first reading, so that its own memory is not counted as
        // the upload's.
        open("Long");
        QTemporaryFile file;
        insist([&] { return file.open() && file.resize(mebibytes << 20); }, "a file to send");
        // Starts the peak of the resident memory afresh.
        QFile peak("/proc/self/clear_refs");
        // Unbuffered, so that the reset reaches the kernel at the write and not when the file
        // closes, which would be after the peak is read.
        peak.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        peak.write("5");
        const auto before = memoryMiB("status", "VmRSS");
        const auto sending =
            messageListProvider(idOf("Long"))->sendFileMessage(file.fileName(), "archive.zip");
        insist([&] { return sending.isDone(); }, "the upload");
        // An upload that broke off early would show a flatteringly low peak, so it ends the
        // program instead of giving a figure.
        if (sending.result().outcome != SendResult::Outcome::sent)
            qFatal("The upload failed");
        report("upload_extra_mib", memoryMiB("status", "VmHWM") - before);
    }

    /// From the switch to the contacts tab to the end of the first frame that shows it, the book being in
    /// the store and in memory already.
    void contacts(int count)
    {
        const auto adding = apiClientProvider().post(ApiPath("bench/contacts") / QString::number(count));
        insist([&] { return adding.isDone(); }, "the contacts to be made");
        auto& book = contactListProvider();
        const auto loading = book.refresh();
        // At least, not exactly, because the account may have other contacts besides those made
        // here.
        insist([&] { return loading.isDone() && book.contacts().size() >= count; }, "the contact book");
        auto& selection = desktopSelectionProvider();
        QList<double> times;
        for (int round = 0; round < 9; ++round) {
            selection.switchDestination(DesktopDestination::messages);
            rest(300ms);
            QElapsedTimer timer;
            double elapsed = 0;
            // Declared after the values that the handler refers to, so it is destroyed first at
            // the end of each round and cuts the connection while they still exist.
            const QObject watcher;
            QObject::connect(&window(), &QQuickWindow::frameSwapped, &watcher, [&] {
                if (elapsed == 0 && shows("contactsPage > Alice（我）"))
                    elapsed = milliseconds(timer);
            });
            timer.start();
            selection.switchDestination(DesktopDestination::contacts);
            insist([&] { return elapsed > 0; }, "the contacts tab");
            times.append(elapsed);
        }
        report("contacts_open_ms", percentile(times, 0.5));
    }

    /// From the server's first page of a large group's members to the end of the first frame that shows them;
    /// then the frames while the list scrolls through every member.
    void members(int count)
    {
        const auto made = apiClientProvider().post(ApiPath("bench/crowd") / QString::number(count));
        insist([&] { return made.isDone() && made.result().isSuccess(); }, "the crowd");
        const auto chatId = made.result().data["chat_id"].text();
        auto page = appRouterProvider().pageFor(makeAddress({"group", chatId, "profile"}));
        page.arguments["membersOnly"] = true;
        QList<double> times;
        for (int round = 0; round < 9; ++round) {
            // The entry of the previous round has to be gone, or the page would find its members
            // in memory and no first page would arrive to start the timer.
            insist([&] { return !chatMembersProvider.find(chatId); }, "the last list to go");
            rest(300ms);
            QElapsedTimer timer;
            double elapsed = 0;
            QString first;
            const QObject watcher;
            // The entry comes with the page, and its first page some time after.
            QTimer look;
            look.setTimerType(Qt::PreciseTimer);
            // Looks on every turn of the event loop until the entry exists, then stops and listens
            // to it. The first change that brings members starts the timer; later ones are ignored
            // because the first member's id is already set.
            look.callOnTimeout(&watcher, [&] {
                if (auto* entry = chatMembersProvider.find(chatId)) {
                    look.stop();
                    QObject::connect(entry, &FetchedBase::changed, &watcher, [&, entry] {
                        if (first.isEmpty() && !entry->value().isEmpty()) {
                            first = entry->value().first().userId;
                            timer.start();
                        }
                    });
                }
            });
            look.start(0);
            QObject::connect(&window(), &QQuickWindow::frameSwapped, &watcher, [&] {
                if (elapsed == 0 && !first.isEmpty() && shows("memberList > member_" + first))
                    elapsed = std::max(milliseconds(timer), 0.01);
            });
            appRouterProvider().show(page);
            insist([&] { return elapsed > 0; }, "the member list");
            times.append(elapsed);
            // The last round keeps its page open, because the scrolling below needs its list and
            // its entry.
            if (round < 8)
                appRouterProvider().navigator()->popToRoot();
        }
        report("members_open_ms", percentile(times, 0.5));

        auto* entry = chatMembersProvider.find(chatId);
        while (entry->hasMore()) {
            const auto more = entry->loadMore();
            insist([&] { return more.isDone(); }, "another page of members");
        }
        auto& list = item("memberList");
        insist([&] { return list.property("count").toInt() >= count; }, "every member in the list");
        // scrollFrames moves from the bottom up and stops at the top, so the list has to begin at
        // its end.
        QMetaObject::invokeMethod(&list, "positionViewAtEnd");
        rest(1s);
        const auto frames = scrollFrames(list);
        // Reported under its own name, since the result's report method would print the "frame_ms"
        // that the scroll scenario uses.
        report("members_frame_ms", frames.p95);
    }

private:
    // The name must be in the inbox: the search result is dereferenced without a check for the
    // end.
    static QString idOf(const QString& name)
    {
        const auto chats = chatListProvider().allChats();
        return (*std::ranges::find(chats, name, [](const auto& chat) { return chat->name; }))->id;
    }

    /// Until its newest message shows, whatever an earlier run sent to it.
    void open(const QString& name)
    {
        const auto id = idOf(name);
        desktopSelectionProvider().openChat({id, name, {}, "group"});
        insist(
            [&] {
                // Rows are read again at each check, so a message that arrives meanwhile becomes
                // the one to wait for.
                const auto& rows = messageListProvider(id)->rows();
                return !rows.isEmpty() && shows("ChatDetailPage > message-" + rows.first().id);
            },
            "a chat to open");
        rest(50ms);
    }

    /// Stores the history below the newest page, as scrolling back through it would.
    void fillStore(const QString& name, int count)
    {
        open(name);
        rest(500ms);
        const auto oldest = messageListProvider(idOf(name))->rows().last().toMessageModel();
        QList<MessageModel> records;
        // Only the gap below the loaded page is filled. With the oldest loaded seq at 951 and a
        // count of 10,000, seqs 950 down to 1 are stored; with a count of 500, 500 down to 1; with
        // the oldest at 1, none.
        for (auto seq = std::min<qint64>(oldest.seq - 1, count); seq > 0; --seq) {
            auto& record = records.emplace_back(oldest);
            record.id = oldest.chatId + QString::number(seq);
            record.seq = seq;
            // One second per seq keeps the order by time equal to the order by seq: seq 941 is
            // dated 10 s before 951.
            record.createdAt = oldest.createdAt.addSecs(seq - oldest.seq);
        }
        const auto stored = messageRepositoryProvider().putAll(records);
        insist([&] { return stored.isDone(); }, "the store");
    }

    /// From the click on the inbox row to the end of the first frame that shows the chat's newest message.
    double timeToOpen(const QString& name)
    {
        const auto row = rectOf(name).center().toPoint();
        QElapsedTimer timer;
        double elapsed = 0;
        double spentLooking = 0;
        const QObject watcher;
        QObject::connect(&window(), &QQuickWindow::frameSwapped, &watcher, [&] {
            const auto now = milliseconds(timer);
            // The time spent on earlier lookups is the bench's own and is taken off: a first frame
            // at 10 ms with a 4 ms lookup, then the chat at 30 ms, gives 26. The current lookup is
            // left out because the clock was read before it.
            if (elapsed == 0 && shows("ChatDetailPage > Last of " + name))
                elapsed = now - spentLooking;
            spentLooking += milliseconds(timer) - now;
        });
        QTest::mousePress(&window(), Qt::LeftButton, {}, row);
        rest(60ms);
        // Frames drawn while the button is held also run the handler. Their lookups fall before
        // the timer starts, so they must not be deducted from it.
        spentLooking = 0;
        timer.start();
        QTest::mouseRelease(&window(), Qt::LeftButton, {}, row);
        insist([&] { return elapsed > 0; }, "a chat to open by a click");
        return elapsed;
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
    const auto number = [&](int position) { return arguments.value(position).toInt(); };
    // Positions 1 to 8 are the figures and the rest are scenario names; without names every
    // scenario runs. The order is the one below, whatever the order of the names.
    const auto wanted = [only = arguments.mid(9)](const char* name) {
        return only.isEmpty() || only.contains(name);
    };

    bench::WholeApplication whole;
    auto& window = whole.window;

    bench::Bench bench(window, number(1));
    if (wanted("inbox"))
        bench.inbox();
    if (wanted("idle"))
        bench.idle(std::chrono::seconds(number(6)));
    if (wanted("leak"))
        bench.leak(number(5));
    if (wanted("open"))
        bench.openChat(number(2));
    if (wanted("scroll"))
        bench.scroll();
    if (wanted("burst"))
        bench.burst(number(4));
    if (wanted("upload"))
        bench.upload(number(7));
    if (wanted("contacts"))
        bench.contacts(number(8));
    // An unset, unreadable, zero or negative value falls back to 5000.
    if (wanted("members"))
        bench.members(qEnvironmentVariableIntValue("JORVEX_BENCH_MEMBERS") > 0
                          ? qEnvironmentVariableIntValue("JORVEX_BENCH_MEMBERS")
                          : 5000);
}
