#include "core/services/rtc/MediaStack.h"

#include "core/platform/DataLibrary.h"

#include <QNetworkInterface>
#include <QThreadPool>

#include <future>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace jorvex {
namespace {

/// Hands the pages that the allocator holds free back to the system. A pipeline's buffers and the allocations
/// of its streaming threads lie in the C library's pools of those threads, which keep what was freed in them
/// for reuse by whatever thread comes next; after a teardown that was 5 MiB a call that never came back.
void giveBackFreedMemory()
{
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

/// The one thread that tears media down, one teardown after another in the order asked for. It waits for
/// what it holds at the end of the process.
QThreadPool& teardownThread()
{
    static QThreadPool* const thread = [] {
        static QThreadPool pool;
        pool.setMaxThreadCount(1);
        return &pool;
    }();
    return *thread;
}

} // namespace

rtc::MediaSources defaultMediaSources()
{
    rtc::MediaSources sources;
    sources.microphone = qEnvironmentVariable("JORVEX_MICROPHONE");
    sources.camera = qEnvironmentVariable("JORVEX_CAMERA");
    sources.speaker = qEnvironmentVariable("JORVEX_SPEAKER");
    return sources;
}

void prepareMediaStack()
{
    static bool started = false;
    if (std::exchange(started, true))
        return;
    QThreadPool::globalInstance()->start([] {
        const auto start = reinterpret_cast<decltype(jorvex_start_media)*>(
            resolveInDataLibrary("rtcmedia", "jorvex_start_media"));
        const auto identity = reinterpret_cast<decltype(jorvex_prepare_media_identity)*>(
            resolveInDataLibrary("rtcmedia", "jorvex_prepare_media_identity"));
        if (start && identity && start())
            identity();
    });
}

void retire(std::vector<std::unique_ptr<rtc::MediaPeer>> peers, std::unique_ptr<rtc::MediaDevices> devices)
{
    if (peers.empty() && !devices)
        return;
    // Nothing of them reaches this thread any more; stopping their pipelines, which takes from tens of
    // milliseconds to a second under load, happens on a thread of its own, one teardown after another, so
    // that peers always go before the devices that they were made from.
    for (auto& peer : peers)
        peer->detach();
    if (devices)
        devices->detach();
    auto work =
        std::make_shared<std::pair<decltype(peers), decltype(devices)>>(std::move(peers), std::move(devices));
    ++pendingTeardowns();
    teardownThread().start([work] {
        work->first.clear();
        work->second.reset();
        // Once, when the last of a burst of teardowns has ended.
        if (pendingTeardowns() == 1)
            giveBackFreedMemory();
        --pendingTeardowns();
    });
}

void awaitEarlierTeardowns()
{
    auto reached = std::make_shared<std::promise<void>>();
    auto done = reached->get_future();
    ++awaitingTeardowns();
    teardownThread().start([reached] { reached->set_value(); });
    // A teardown takes a second at most; one that hangs holds up no more than a moment's wait.
    done.wait_for(std::chrono::seconds(10));
    --awaitingTeardowns();
}

std::atomic<int>& awaitingTeardowns()
{
    static std::atomic<int> awaiting = 0;
    return awaiting;
}

std::atomic<int>& pendingTeardowns()
{
    static std::atomic<int> pending = 0;
    return pending;
}

rtc::IceSettings iceSettingsFor(const QUrl& server)
{
    // A media server on this machine is reached on a device that carries a loopback address without being
    // the loopback device, which ICE does not use; the client then gathers on that alone.
    rtc::IceSettings settings;
    const QHostAddress host(server.host());
    if (!host.isLoopback() && server.host() != "localhost")
        return settings;
    for (const auto& interface : QNetworkInterface::allInterfaces()) {
        if (interface.flags().testFlag(QNetworkInterface::IsLoopBack) ||
            !interface.flags().testFlag(QNetworkInterface::IsUp))
            continue;
        for (const auto& entry : interface.addressEntries()) {
            if (entry.ip().isLoopback() && entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                settings.localAddresses.append(entry.ip().toString());
        }
    }
    return settings;
}

} // namespace jorvex
