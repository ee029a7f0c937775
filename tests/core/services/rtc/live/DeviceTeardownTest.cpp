// Devices opened for a new call while those of the last one are still being let go of, as a call placed
// straight after a hang-up, or a reconnect, does.

#include "HookTracer.h"
#include "LiveDevices.h"
#include "support/Testing.h"

#include <gst/gst.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace jorvex {
namespace {

/// Follows the speakers' sinks: how many live, and whether one was made while another still lived.
class Speakers {
public:
    Speakers()
    {
        static const bool hooked = [] {
            gst_tracing_register_hook(hookTracer(), "element-new", G_CALLBACK(elementMade));
            return true;
        }();
        Q_UNUSED(hooked);
        current() = this;
    }

    int made() const
    {
        const std::lock_guard lock(mutex_);
        return made_;
    }
    bool madeBesideAnother() const
    {
        const std::lock_guard lock(mutex_);
        return madeBesideAnother_;
    }
    /// Until the speakers made number more than `count`, or `condition` holds; any thread.
    void waitUntilMoreThan(int count, const std::function<bool()>& condition)
    {
        std::unique_lock lock(mutex_);
        while (made_ <= count && !condition())
            changed_.wait_for(lock, std::chrono::milliseconds(5));
    }

private:
    static std::atomic<Speakers*>& current()
    {
        static std::atomic<Speakers*> current = nullptr;
        return current;
    }

    static void elementMade(GObject*, GstClockTime, GstElement* element)
    {
        auto* self = current().load();
        if (!self || !g_str_equal(G_OBJECT_TYPE_NAME(element), "GstPulseSink"))
            return;
        const std::lock_guard lock(self->mutex_);
        self->madeBesideAnother_ |= self->alive_ > 0;
        ++self->made_;
        ++self->alive_;
        self->changed_.notify_all();
        g_object_weak_ref(G_OBJECT(element), gone, self);
    }

    static void gone(gpointer data, GObject*)
    {
        auto& self = *static_cast<Speakers*>(data);
        const std::lock_guard lock(self.mutex_);
        --self.alive_;
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int made_ = 0;
    int alive_ = 0;
    bool madeBesideAnother_ = false;
};

/// A peer whose teardown holds the teardown thread for as long as `whileTornDown` takes.
class HeldPeer : public rtc::MediaPeer {
public:
    explicit HeldPeer(std::function<void()> whileTornDown) : whileTornDown_(std::move(whileTornDown)) {}
    ~HeldPeer() override { whileTornDown_(); }

    void setRemoteDescription(const QString&, const QString&) override {}
    void addRemoteCandidate(int, const QString&) override {}
    void setVideoSink(QObject*) override {}
    void setVideoSending(bool) override {}

private:
    std::function<void()> whileTornDown_;
};

using DeviceTeardown = LiveDevices;

TEST_F(DeviceTeardown, DevicesOpenedWhileTheLastOnesAreLetGoOfAreMadeOnlyOnceThoseAreClosed)
{
    // Kept for the process: the sinks tell it as they go, whatever happens here.
    auto& speakers = *new Speakers;
    const auto last = openDevices(false);
    ASSERT_TRUE(last);
    ASSERT_EQ(speakers.made(), 1);

    // The last devices are let go of behind a peer whose teardown lasts until the next devices are made,
    // or until their opening waits for that teardown.
    std::vector<std::unique_ptr<rtc::MediaPeer>> peers;
    peers.push_back(std::make_unique<HeldPeer>(
        [&speakers] { speakers.waitUntilMoreThan(1, [] { return awaitingTeardowns() > 0; }); }));
    retire(std::move(peers), last->take());
    const auto next = openDevices(false);
    ASSERT_TRUE(next);
    // The sound library's shared loop was freed by the last sink as the next was made, and the process
    // aborted now and then.
    EXPECT_FALSE(speakers.madeBesideAnother());
    EXPECT_EQ(speakers.made(), 2);

    retireAndWait({}, next->take());
}

} // namespace
} // namespace jorvex
