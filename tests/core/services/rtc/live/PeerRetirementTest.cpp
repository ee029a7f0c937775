// Peers let go of while the devices that feed them go on capturing, as every new session, every reconnect and
// every member who comes to a meeting and goes does.

#include "HookTracer.h"
#include "LiveCensus.h"
#include "LiveDevices.h"
#include "support/OwnMemory.h"
#include "support/Rounds.h"
#include "support/Testing.h"

#include <gst/gst.h>

#include <QDir>

#include <array>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace jorvex {
namespace {

using PeerRetirement = LiveDevices;

TEST_F(PeerRetirement, PublishersRetiredWhileTheDevicesCaptureAndNewOnesNegotiateLeaveTheDevicesWorking)
{
    const auto devices = openDevices();
    ASSERT_TRUE(devices);

    // Each new peer makes the encoders ask every peer that they feed for its formats again, from their own
    // threads, and a peer that renegotiates is asked once more; meanwhile the oldest is let go of. Beside a
    // load on every core, JORVEX_RETIRE_ROUNDS asks for more rounds.
    const int rounds = std::max(30, qEnvironmentVariableIntValue("JORVEX_RETIRE_ROUNDS"));
    std::deque<std::unique_ptr<rtc::MediaPeer>> peers;
    auto offers = std::make_shared<int>(0);
    for (int round = 0; round < rounds; ++round) {
        rtc::MediaPeer::Events events;
        events.description = [offers](const QString& type, const QString&) { *offers += type == "offer"; };
        const int before = *offers;
        peers.push_back(devices->get()->publish(true, ice, events));
        if (peers.size() > 3) {
            std::vector<std::unique_ptr<rtc::MediaPeer>> retired;
            retired.push_back(std::move(peers.front()));
            peers.pop_front();
            retire(std::move(retired), nullptr);
        }
        ASSERT_TRUE(waitUntil([&] { return *offers > before; }, 30s)) << "round " << round;
        peers.back()->setVideoSending(round % 2 == 0);
    }
    std::vector<std::unique_ptr<rtc::MediaPeer>> rest;
    for (auto& peer : peers)
        rest.push_back(std::move(peer));
    retireAndWait(std::move(rest), devices->take());
}

/// A publisher and a subscriber that receives it, connected to each other as the media server would connect
/// them.
struct PeerPair {
    std::unique_ptr<rtc::MediaPeer> publisher;
    std::unique_ptr<rtc::MediaPeer> subscriber;
    int connected = 0;
    bool picture = false;

    PeerPair(rtc::MediaDevices& devices, const rtc::IceSettings& ice)
    {
        auto receiving = towards(publisher, "answer");
        receiving.pictureStarted = [this] { picture = true; };
        subscriber = devices.subscribe(ice, receiving);
        publisher = devices.publish(true, ice, towards(subscriber, "offer"));
    }

    /// The events of one side: its description of that type and its candidates go to the other side.
    rtc::MediaPeer::Events towards(std::unique_ptr<rtc::MediaPeer>& other, const QString& handedOver)
    {
        rtc::MediaPeer::Events events;
        events.description = [&other, handedOver](const QString& type, const QString& sdp) {
            if (type == handedOver)
                other->setRemoteDescription(type, sdp);
        };
        events.candidate = [&other](int mLine, const QString& candidate) {
            other->addRemoteCandidate(mLine, candidate);
        };
        events.stateChanged = [this](rtc::PeerState state) {
            connected += state == rtc::PeerState::connected;
        };
        return events;
    }

    void retire()
    {
        std::vector<std::unique_ptr<rtc::MediaPeer>> peers;
        peers.push_back(std::move(publisher));
        peers.push_back(std::move(subscriber));
        jorvex::retire(std::move(peers), nullptr);
    }
};

TEST_F(PeerRetirement, PeersMadeAndRetiredWhileTheDevicesCaptureFreeTheirElementsThreadsAndMemory)
{
    ElementCensus::start();
    const auto devices = openDevices();
    ASSERT_TRUE(devices);
    ASSERT_EQ(ElementCensus::pipelines(), 1) << "the devices' pipeline is counted";
    std::cout << "before the first peer: " << footprint() << std::endl;

    // Every round a publisher and a subscriber of its streams connect and the pictures flow, and the oldest
    // pair is let go of, as members join and leave a meeting. JORVEX_RETIRE_ROUNDS asks for more rounds.
    const int rounds = std::max(60, qEnvironmentVariableIntValue("JORVEX_RETIRE_ROUNDS"));
    constexpr int kept = 2;
    constexpr int warmUp = 20;
    std::deque<std::unique_ptr<PeerPair>> pairs;
    std::optional<Footprint> start;
    for (int round = 0; round < rounds; ++round) {
        pairs.push_back(std::make_unique<PeerPair>(*devices->get(), ice));
        auto& pair = *pairs.back();
        ASSERT_TRUE(waitUntil([&] { return pair.connected == 2 && pair.picture; }, 30s))
            << "round " << round << ": " << pair.connected << " connected, picture " << pair.picture;
        if (pairs.size() > kept) {
            pairs.front()->retire();
            pairs.pop_front();
        }
        ASSERT_TRUE(waitUntil([] { return pendingTeardowns() == 0; }, 30s));
        if (round + 1 == warmUp)
            start = footprint();
        if ((round + 1) % 50 == 0)
            std::cout << "after " << 2 * (round + 1) << " peers made: " << footprint() << std::endl;
    }
    // A pipeline that is let go of is finalised as its teardown ends; one that is kept stays.
    waitUntil(
        [] {
            return ElementCensus::pipelines() <= 1 + 2 * kept && ElementCensus::webrtcbins() <= 2 * kept &&
                   ElementCensus::appsrcs() <= 3 * kept;
        },
        5s);
    const auto end = footprint();
    std::cout << "after " << warmUp << " rounds: " << *start << "\nafter " << rounds << " rounds: " << end
              << std::endl;
    // The devices' pipeline, and one of each peer's own.
    EXPECT_EQ(end.pipelines, 1 + 2 * kept);
    EXPECT_EQ(end.webrtc, 2 * kept);
    // Each subscriber plays into a source of the devices' own, and each publisher has one of its own for
    // each stream.
    EXPECT_EQ(end.sources, 3 * kept);
    EXPECT_LE(end.threads, start->threads + 6);
    // The speaker's mixer keeps the inputs that subscribers leave for those who come next: beside its
    // silence, as many as were ever heard at once, the kept ones and the one that came before the oldest
    // went. The devices' pipeline holds as many elements as when the same pairs were kept before.
    EXPECT_LE(end.mixerInputs, 1 + kept + 1);
    EXPECT_EQ(end.deviceElements, start->deviceElements);
    // The allocator settles on its working set over the first few hundred peers, by a few MiB now and then;
    // each pair that was let go of and kept came to about 3 MiB.
    if (memoryTells)
        EXPECT_LE(end.ownMiB, start->ownMiB + 25);

    for (auto& pair : pairs)
        pair->retire();
    retireAndWait({}, devices->take());
    EXPECT_EVENTUALLY(ElementCensus::pipelines(), Eq(0));
    EXPECT_EVENTUALLY(ElementCensus::webrtcbins(), Eq(0));
    EXPECT_EVENTUALLY(ElementCensus::appsrcs(), Eq(0));
}

TEST_F(PeerRetirement, CallsMadeAndTornDownOneAfterAnotherLeaveTheMemoryWhereTheFirstFewLeftIt)
{
    // Each round is a video call's media: the devices open, a publisher and a subscriber of its streams
    // connect and the pictures flow, and all of it is torn down. What the process keeps is read as it is
    // left, since a trim here would hide what the allocator keeps, and at the end also what a trim still
    // gives back. Where memory tells nothing, a few rounds still show that the teardowns go right.
    constexpr int warmUp = 5, rounds = memoryTells ? 25 : warmUp + 1;
    double start = 0;
    for (int round = 1; round <= rounds; ++round) {
        const auto devices = openDevices();
        ASSERT_TRUE(devices);
        PeerPair pair(*devices->get(), ice);
        ASSERT_TRUE(waitUntil([&] { return pair.connected == 2 && pair.picture; }, 30s))
            << "round " << round << ": " << pair.connected << " connected, picture " << pair.picture;
        pair.retire();
        retireAndWait({}, devices->take());
        ASSERT_FALSE(HasFailure());
        if (round == warmUp)
            start = ownMiB();
    }
    const auto end = ownMiB();
    const auto free = end - trimmedOwnMiB();
    std::cout << "after " << warmUp << " rounds: " << start << " MiB own, after " << rounds << ": " << end
              << " MiB own, of which " << free << " MiB free" << std::endl;
    // With a pool for every thread the process kept about 2 MiB more after every round, and unasked the
    // allocator held 28 MiB of freed pages at the end.
    if (memoryTells) {
        EXPECT_LE(end - start, 1.0 * (rounds - warmUp));
        EXPECT_LE(free, 4);
    }
}

/// Holds every DTLS connection that the peers make, as a retransmission timer of the connection that still
/// waits when a call ends holds it, and lets go of them on the system clock's thread, where such a timer
/// does, at the worst moment: while the first DTLS decoder to go is letting go of what ties it to its
/// connection, and before it is done.
class HeldConnections {
public:
    HeldConnections()
    {
        // The clock's thread, as its first entry finds it.
        std::promise<std::thread::id> thread;
        onTheClock([&thread] { thread.set_value(std::this_thread::get_id()); });
        clockThread_ = thread.get_future().get();
        static const bool hooked = [] {
            gst_tracing_register_hook(hookTracer(), "object-created", G_CALLBACK(objectMade));
            return true;
        }();
        Q_UNUSED(hooked);
        current() = this;
    }

    int held() const
    {
        const std::lock_guard lock(mutex_);
        return held_;
    }
    int finished() const
    {
        const std::lock_guard lock(mutex_);
        return finished_;
    }
    bool letGo() const
    {
        const std::lock_guard lock(mutex_);
        return letGo_;
    }

private:
    static std::atomic<HeldConnections*>& current()
    {
        static std::atomic<HeldConnections*> current = nullptr;
        return current;
    }

    /// Runs what it is given on the system clock's thread, as soon as the thread comes to it.
    static void onTheClock(std::function<void()> work)
    {
        auto* clock = gst_system_clock_obtain();
        auto* due = gst_clock_new_single_shot_id(clock, gst_clock_get_time(clock));
        gst_clock_id_wait_async(
            due,
            [](GstClock*, GstClockTime, GstClockID, gpointer data) -> gboolean {
                (*static_cast<std::function<void()>*>(data))();
                return TRUE;
            },
            new std::function<void()>(std::move(work)),
            +[](gpointer data) { delete static_cast<std::function<void()>*>(data); });
        gst_clock_id_unref(due);
        gst_object_unref(clock);
    }

    /// Each connection is held, and each decoder is given a closure that lives as long as it does, made
    /// before the decoder's own, so that the decoder lets go of it first.
    static void objectMade(GObject*, GstClockTime, GstObject* object)
    {
        auto* self = current().load();
        if (!self)
            return;
        if (g_str_equal(G_OBJECT_TYPE_NAME(object), "GstDtlsConnection")) {
            self->hold(G_OBJECT(object));
        } else if (g_str_equal(G_OBJECT_TYPE_NAME(object), "GstDtlsDec")) {
            auto* closure = g_cclosure_new(G_CALLBACK(+[] {}), nullptr, nullptr);
            g_closure_add_invalidate_notifier(closure, self, [](gpointer data, GClosure*) {
                static_cast<HeldConnections*>(data)->ending();
            });
            g_object_watch_closure(G_OBJECT(object), closure);
            const std::lock_guard lock(self->mutex_);
            self->closures_.push_back(g_closure_ref(closure));
            g_closure_sink(closure);
        }
    }

    void hold(GObject* connection)
    {
        const std::lock_guard lock(mutex_);
        if (letGo_)
            return;
        connections_.push_back(G_OBJECT(g_object_ref(connection)));
        ++held_;
        g_object_weak_ref(connection, finishedOne, this);
    }

    static void finishedOne(gpointer data, GObject*)
    {
        auto& self = *static_cast<HeldConnections*>(data);
        const std::lock_guard lock(self.mutex_);
        ++self.finished_;
        self.changed_.notify_all();
    }

    void ending()
    {
        std::vector<GObject*> connections;
        {
            const std::lock_guard lock(mutex_);
            if (std::exchange(letGo_, true))
                return;
            connections.swap(connections_);
        }
        onTheClock([connections] {
            for (auto* connection : connections)
                g_object_unref(connection);
        });
        // On the clock's own thread nothing else can let go of a connection until this is done.
        if (std::this_thread::get_id() == clockThread_)
            return;
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, 20s, [this] { return finished_ > 0; });
    }

    std::thread::id clockThread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<GObject*> connections_;
    std::vector<GClosure*> closures_;
    int held_ = 0;
    int finished_ = 0;
    bool letGo_ = false;
};

TEST_F(PeerRetirement, ACallThatEndsWhileTheClockLetsGoOfItsEncryptionEndsWithoutACrash)
{
    const auto devices = openDevices();
    ASSERT_TRUE(devices);
    // Kept for the process: the library tells it of connections as they go, whatever happens here.
    auto& connections = *new HeldConnections;
    PeerPair pair(*devices->get(), ice);
    ASSERT_TRUE(waitUntil([&] { return pair.connected == 2 && pair.picture; }, 30s));
    ASSERT_EQ(connections.held(), 2) << "the publisher's connection and the subscriber's";

    // With the decoder let go of where the pipeline stopped, the process crashed here as the clock's
    // thread let go of the connection.
    pair.retire();
    ASSERT_TRUE(waitUntil([] { return pendingTeardowns() == 0; }, 30s));
    EXPECT_TRUE(connections.letGo());
    EXPECT_EVENTUALLY(connections.finished(), Eq(2));
    retireAndWait({}, devices->take());
}

} // namespace
} // namespace jorvex
