/*
 * Runs work on a detached thread and brings its bytes back through a promise, whose future a
 * watcher follows on the receiver's side. A shared counter, raised before a thread starts and
 * lowered when its work is over, tells whether any is still running.
 */
#include "host/channels/DetachedWork.h"

#include <QFutureWatcher>
#include <QPromise>

#include <atomic>
#include <system_error>
#include <thread>

namespace jorvex::host {
namespace {

std::atomic<int> runningThreads = 0;

void produce(QPromise<QByteArray> promise, std::function<QByteArray()> work)
{
    promise.start();
    try {
        promise.addResult(work());
    } catch (...) {
        // The watcher's callback reads a result without asking whether there is one, so a failure
        // must leave an empty one.
        promise.addResult(QByteArray());
    }
    promise.finish();
}

} // namespace

bool runDetached(QObject& receiver, std::function<QByteArray()> work,
                 std::function<void(const QByteArray&)> done)
{
    QPromise<QByteArray> promise;
    const auto result = promise.future();
    ++runningThreads;
    try {
        std::thread([promise = std::move(promise), work = std::move(work)]() mutable {
            produce(std::move(promise), std::move(work));
            --runningThreads;
        }).detach();
    } catch (const std::system_error&) {
        --runningThreads;
        return false;
    }

    // As the receiver's child, the watcher goes with it, and then `done` is not called.
    auto* watcher = new QFutureWatcher<QByteArray>(&receiver);
    QObject::connect(watcher, &QFutureWatcherBase::finished, &receiver, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        done(watcher->result());
    });
    // Set after connecting, so that the signal is not missed when the work has already finished.
    watcher->setFuture(result);
    return true;
}

bool isDetachedWorkRunning()
{
    return runningThreads > 0;
}

} // namespace jorvex::host
