#include "core/async/Await.h"
#include "core/async/UnderWay.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QThreadPool>

namespace jorvex {
namespace {

/// A timer that nobody holds. It goes when it has fired, or with the application.
class LooseTimer : public QObject {
public:
    LooseTimer(Duration wait, std::function<void()> callback) : QObject(QCoreApplication::instance())
    {
        timer_.once(wait, [this, callback = std::move(callback)] {
            callback();
            delete this;
        });
    }

private:
    Timer timer_;
};

} // namespace

Task<> delay(Duration wait)
{
    Completer<> completer;
    new LooseTimer(wait, [completer] { completer.complete(); });
    return completer.task();
}

Task<> nextTurn()
{
    Completer<> completer;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [completer] { completer.complete(); }, Qt::QueuedConnection);
    return completer.task();
}

Task<> finished(QNetworkReply* reply)
{
    return reply->isFinished() ? readyTask() : signalled(reply, &QNetworkReply::finished);
}

Task<bool> withDeadline(Duration limit, Task<> task)
{
    if (!co_await detail::raceDeadline(limit, [&](auto done) { task.whenDone(std::move(done)); }))
        co_return false;
    task.result();
    co_return true;
}

Task<bool> detail::raceDeadline(Duration limit, const std::function<void(std::function<void()>)>& subscribe)
{
    Completer<bool> completer;
    const QPointer timer = new LooseTimer(limit, [completer] { completer.complete(false); });
    subscribe([completer, timer] {
        completer.complete(true);
        delete timer;
    });
    return completer.task();
}

void detail::runOnPool(QThreadPool* pool, std::function<void()> work, std::function<void()> done)
{
    if (!pool)
        pool = QThreadPool::globalInstance();
    // The work counts as under way until `done` has run.
    done = [done = std::move(done), underWay = std::make_shared<UnderWay>()] { done(); };
    // `done` is moved along rather than copied, so what it holds is released on the UI thread only.
    pool->start([work = std::move(work), done = std::move(done)]() mutable {
        work();
        if (auto* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, std::exchange(done, nullptr), Qt::QueuedConnection);
    });
}

} // namespace jorvex
