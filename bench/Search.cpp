// Global search over a large local store: how soon the hits come, how long the UI thread is kept, and what
// the full-text index adds to storing a burst of messages.
//   bench_search <folder> <stored messages>
#include "bench/Measuring.h"
#include "core/i18n/LanguageNotifier.h"
#include "core/services/storage/Repositories.h"
#include "core/services/storage/Schema.h"
#include "core/services/storage/Sql.h"
#include "domain/chat/search/ChatHistorySearch.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTimer>

#include <ctime>

using namespace jorvex;

namespace {

/// Turns the event loop until the task has ended.
template <class T>
T await(const Task<T>& task)
{
    while (!task.isDone())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return task.result();
}

const QStringList words{"周末",    "爬山",     "吃饭",   "会议", "明天",  "项目",  "weekend",
                        "meeting", "report",   "coffee", "的",   "了",    "我们",  "你好",
                        "plans",   "tomorrow", "天气",   "电影", "train", "office"};

MessageModel stored(qint64 number, const QString& chatId, QRandomGenerator& random)
{
    QStringList text;
    for (int word = 0, count = 3 + int(random.bounded(8)); word < count; ++word)
        text.append(words.at(int(random.bounded(qsizetype(words.size())))));
    return {.id = "m" + QString::number(number),
            .chatId = chatId,
            .seq = number,
            .status = MsgStatus::read,
            .content = text.join(' '),
            .createdAt = QDateTime::fromSecsSinceEpoch(1'600'000'000 + number)};
}

/// The longest time, in ms, that the UI thread went without turning its event loop while the work ran.
template <class Work>
double longestStall(Work work)
{
    QElapsedTimer since;
    double longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, bench::milliseconds(since));
        since.restart();
    });
    since.start();
    tick.start();
    work();
    return std::max(longest, bench::milliseconds(since));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc < 3)
        return 2;
    qputenv("JORVEX_PROFILE_DIR", argv[1]);
    const qint64 total = QByteArray(argv[2]).toLongLong();
    Container container;
    languageProvider().setLanguage(AppLanguage::zhCN);
    await(appContainer().setAccount("bench"));
    auto& store = messageRepositoryProvider();

    QList<ChatRef> inbox;
    QStringList chatIds;
    for (int chat = 0; chat < 100; ++chat) {
        chatIds.append("c" + QString::number(chat));
        inbox.append(
            std::make_shared<const ChatItem>(ChatItem{.id = chatIds.last(), .name = chatIds.last()}));
    }
    QRandomGenerator random(7);
    for (qint64 from = 0; from < total; from += 20'000) {
        QList<MessageModel> batch;
        for (qint64 number = from; number < std::min(total, from + 20'000); ++number)
            batch.append(stored(number, chatIds.at(int(number % 100)), random));
        await(store.putAll(batch));
    }

    ChatHistorySearch search(store, "bench");
    const auto timed = [&](const QString& query) {
        QElapsedTimer timer;
        timer.start();
        const auto hits = await(search.search(query, inbox, {}));
        std::cerr << query.toStdString() << ": " << hits.size() << " hits in " << bench::milliseconds(timer)
                  << " ms" << std::endl;
        return bench::milliseconds(timer);
    };
    double indexed = 0, any = 0;
    const double stall = longestStall([&] {
        for (const auto* query : {"weekend plans", "我们的", "coffee", "never said"})
            indexed = std::max(indexed, timed(QString::fromUtf8(query)));
        any = indexed;
        for (const auto* query : {"周末", "的", "xq", "%"})
            any = std::max(any, timed(QString::fromUtf8(query)));
    });
    bench::report("search_ms", indexed);
    bench::report("search_any_ms", any);
    bench::report("search_stall_ms", stall);

    // A burst as it arrives, one message at a time: through the store, which keeps the index, and then
    // straight into the table, without the index's triggers. The two take turns in rounds, so that a busy
    // moment of the machine, or a checkpoint of the journal, falls on both.
    const QByteArrayList triggers{"MessageSearch_removed", "MessageSearch_changed"};
    QHash<QByteArray, QByteArray> definitions;
    await(databaseServiceProvider().run("bench", [&](sql::Connection& database) {
        for (const auto& trigger : triggers) {
            auto row = database.query("SELECT sql FROM sqlite_master WHERE name = ?", QString(trigger));
            if (row.step())
                definitions.insert(trigger, row.text(0).toUtf8());
        }
    }));
    // The messages of a round without the index are left out of it, or the next round with the index would
    // take them too and pay for two rounds.
    const auto indexing = [&](bool on) {
        await(databaseServiceProvider().run("bench", [&, on](sql::Connection& database) {
            if (on)
                database.execute("UPDATE MessageSearchMark SET upTo = (SELECT max(rowid) FROM MessageModel)");
            for (const auto& trigger : triggers)
                database.execute(on ? definitions.value(trigger) : "DROP TRIGGER " + trigger);
        }));
    };
    qint64 next = total;
    double withCpu = 0, withoutCpu = 0;
    const auto burst = [&](int count, bool indexed) {
        QElapsedTimer timer;
        timer.start();
        const auto cpuBefore = std::clock();
        const auto countCpu = qScopeGuard([&] {
            (indexed ? withCpu : withoutCpu) += double(std::clock() - cpuBefore) * 1000 / CLOCKS_PER_SEC;
        });
        for (const qint64 end = next + count; next < end; ++next) {
            const auto message = stored(next, "c0", random);
            if (indexed) {
                await(store.putAll({message}));
            } else {
                await(databaseServiceProvider().run("bench", [message](sql::Connection& database) {
                    database.transaction([&] { messageModels.put(database, {message}); });
                }));
            }
        }
        return bench::milliseconds(timer);
    };
    double withIndex = 0, without = 0;
    for (int round = 0; round < 10; ++round) {
        withIndex += burst(100, true);
        indexing(false);
        without += burst(100, false);
        indexing(true);
    }
    std::cerr << "burst of 1000: " << withIndex << " ms indexed, " << without << " ms not; processor time "
              << withCpu << " ms and " << withoutCpu << " ms" << std::endl;
    bench::report("index_burst_ratio", withIndex / without);
    return 0;
}
