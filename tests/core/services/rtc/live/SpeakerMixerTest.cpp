// Subscribers that leave while the speaker's mixer is mixing their sound, as every call that ends and every
// member who leaves a meeting does while they are still heard.

#include "HookTracer.h"
#include "LiveDevices.h"
#include "support/Testing.h"
#include "support/rtc/Listening.h"

#include <gst/gst.h>

#include <array>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <mutex>
#include <set>
#include <thread>

namespace jorvex {
namespace {

/// Where a subscriber's sound goes into the speaker: the source that the devices made for it and the
/// mixer's input that the source feeds, which is held.
struct SpeakerInput {
    GstElement* source = nullptr;
    GstPad* mixerInput = nullptr;
    GstElement* mixer = nullptr;
};

/// Holds the speaker's mixer on its streaming thread in the middle of mixing one piece of sound, with its own
/// lock and that input's let go of, as the mixer lets go of them itself just before and just after it adds
/// the piece in. A teardown came in that moment about once in fifteen hundred calls; here it comes in every
/// time.
class MixingHold {
public:
    MixingHold()
    {
        static const bool hooked = [] {
            gst_tracing_register_hook(hookTracer(), "element-new", G_CALLBACK(elementMade));
            gst_tracing_register_hook(hookTracer(), "mini-object-reffed", G_CALLBACK(reffed));
            gst_tracing_register_hook(hookTracer(), "pad-query-pre", G_CALLBACK(asking));
            gst_tracing_register_hook(hookTracer(), "pad-query-post", G_CALLBACK(answered));
            return true;
        }();
        Q_UNUSED(hooked);
        current() = this;
    }

    /// The speaker's input that `make` has the devices make, or nothing.
    SpeakerInput madeBy(const std::function<void()>& make)
    {
        {
            const std::lock_guard lock(mutex_);
            sources_.clear();
            watching_ = true;
        }
        make();
        std::vector<GstElement*> sources;
        {
            const std::lock_guard lock(mutex_);
            watching_ = false;
            sources.swap(sources_);
        }
        for (auto* source : sources) {
            auto* pad = gst_element_get_static_pad(source, "src");
            auto* peer = gst_pad_get_peer(pad);
            gst_object_unref(pad);
            if (!peer)
                continue;
            auto* mixer = GST_ELEMENT(GST_OBJECT_PARENT(peer));
            if (mixer && g_str_equal(G_OBJECT_TYPE_NAME(mixer), "GstAudioMixer"))
                return {source, peer, mixer};
            gst_object_unref(peer);
        }
        return {};
    }

    /// Pushes a piece of a tone into the input; the mixer is held as it mixes it, until letGo().
    void pushHeld(const SpeakerInput& input)
    {
        ensureMixerThreadKnown(input.mixer);
        constexpr int samples = 960; // 20 ms at 48 kHz, mono
        auto* buffer = gst_buffer_new_allocate(nullptr, samples * sizeof(gint16), nullptr);
        GstMapInfo map;
        gst_buffer_map(buffer, &map, GST_MAP_WRITE);
        auto* tone = reinterpret_cast<gint16*>(map.data);
        for (int sample = 0; sample < samples; ++sample)
            tone[sample] = gint16(9000 * std::sin(2 * M_PI * 440 * sample / 48000.0));
        gst_buffer_unmap(buffer, &map);
        {
            const std::lock_guard lock(mutex_);
            held_ = letGo_ = false;
            input_ = input;
        }
        armed_ = true;
        GstFlowReturn flow = GST_FLOW_OK;
        g_signal_emit_by_name(input.source, "push-buffer", buffer, &flow);
        gst_buffer_unref(buffer);
    }

    /// Until the mixer is held, or for at most `limit`.
    bool waitUntilHeld(std::chrono::seconds limit)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [this] { return held_; });
    }

    void letGo()
    {
        armed_ = false;
        const std::lock_guard lock(mutex_);
        letGo_ = true;
        changed_.notify_all();
    }

private:
    static std::atomic<MixingHold*>& current()
    {
        static std::atomic<MixingHold*> current = nullptr;
        return current;
    }

    static void elementMade(GObject*, GstClockTime, GstElement* element)
    {
        auto* self = current().load();
        if (!self || !g_str_equal(G_OBJECT_TYPE_NAME(element), "GstAppSrc"))
            return;
        const std::lock_guard lock(self->mutex_);
        if (self->watching_)
            self->sources_.push_back(element);
    }

    /// The mixer's own code maps memory only as it adds one input's piece of sound into its output, on its
    /// streaming thread and inside its own lock and the input's. The silence that it mixes with is marked
    /// as a gap and never added in, so while one subscriber is heard, that is its input.
    static void reffed(GObject*, GstClockTime, GstMiniObject* object, gint)
    {
        auto* self = current().load();
        if (!self || !self->armed_.load() || g_thread_self() != self->mixerThread_.load() ||
            !GST_IS_MINI_OBJECT_TYPE(object, GST_TYPE_MEMORY) || !calledFromTheMixer())
            return;
        const auto input = self->input();
        // Held by the mixer, as it mixes this input in; otherwise the sound is that of another.
        if (g_mutex_trylock(GST_OBJECT_GET_LOCK(input.mixerInput))) {
            g_mutex_unlock(GST_OBJECT_GET_LOCK(input.mixerInput));
            return;
        }
        if (bool expected = true; self->armed_.compare_exchange_strong(expected, false))
            self->hold(input);
    }

    static bool calledFromTheMixer()
    {
        std::array<void*, 12> frames{};
        const int count = backtrace(frames.data(), int(frames.size()));
        for (int frame = 0; frame < count; ++frame) {
            Dl_info info;
            if (dladdr(frames[std::size_t(frame)], &info) && info.dli_fname &&
                std::strstr(info.dli_fname, "libgstaudiomixer"))
                return true;
        }
        return false;
    }

    SpeakerInput input()
    {
        const std::lock_guard lock(mutex_);
        return input_;
    }

    /// The mixer is where it was between letting go of its locks and adding the piece in: in the middle of
    /// its walk over its inputs, at this one.
    void hold(const SpeakerInput& input)
    {
        GST_OBJECT_UNLOCK(input.mixerInput);
        GST_OBJECT_UNLOCK(input.mixer);
        {
            std::unique_lock lock(mutex_);
            held_ = true;
            changed_.notify_all();
            changed_.wait(lock, [&] { return letGo_ || asking_.contains(input.mixerInput); });
        }
        GST_OBJECT_LOCK(input.mixer);
        GST_OBJECT_LOCK(input.mixerInput);
    }

    /// A question of the input's that waits in the mixer's queue, such as the allocation that its source asks
    /// for whenever it negotiates again, which may come just after the piece. The mixer answers it only once
    /// it has done with what came before, so the source's streaming thread waits in the mixer, and the
    /// teardown, which stops that thread before it takes the source away, waits with it. A mixer that is
    /// merely slow lets them go a moment later; so is the held one let go then, and the input must still be
    /// the mixer's once the teardown is over.
    static void asking(GObject*, GstClockTime, GstPad* pad, GstQuery* query) { noteAsking(pad, query, true); }

    static void answered(GObject*, GstClockTime, GstPad* pad, GstQuery* query, gboolean)
    {
        noteAsking(pad, query, false);
    }

    /// Noted by the input that asks rather than by the round: a source can ask before the round knows of
    /// it, as it starts, and the next subscriber's source may feed the same input.
    static void noteAsking(GstPad* pad, GstQuery* query, bool waiting)
    {
        auto* self = current().load();
        if (!self || !(int(GST_QUERY_TYPE(query)) & GST_QUERY_TYPE_SERIALIZED))
            return;
        const std::lock_guard lock(self->mutex_);
        if (waiting)
            self->asking_.insert(pad);
        else if (const auto found = self->asking_.find(pad); found != self->asking_.end())
            self->asking_.erase(found);
        self->changed_.notify_all();
    }

    /// The mixer's streaming thread, as the first piece that it sends on tells it.
    void ensureMixerThreadKnown(GstElement* mixer)
    {
        if (mixerThread_.load())
            return;
        auto* output = gst_element_get_static_pad(mixer, "src");
        gst_pad_add_probe(
            output, GST_PAD_PROBE_TYPE_BUFFER,
            [](GstPad*, GstPadProbeInfo*, gpointer data) {
                auto& self = *static_cast<MixingHold*>(data);
                self.mixerThread_ = g_thread_self();
                const std::lock_guard lock(self.mutex_);
                self.changed_.notify_all();
                return GST_PAD_PROBE_REMOVE;
            },
            this, nullptr);
        gst_object_unref(output);
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, 20s, [this] { return mixerThread_.load() != nullptr; });
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool watching_ = false;
    std::vector<GstElement*> sources_;
    SpeakerInput input_;
    std::atomic<bool> armed_ = false;
    std::atomic<GThread*> mixerThread_ = nullptr;
    bool held_ = false;
    bool letGo_ = false;
    std::multiset<GstPad*> asking_;
};

using SpeakerMixer = LiveDevices;

TEST_F(SpeakerMixer, SubscribersWhoLeaveAsTheirSoundIsMixedLeaveTheMixerItsInputs)
{
    const auto devices = openDevices(false);
    ASSERT_TRUE(devices);
    // Kept for the process: the library tells it of what it makes and refers to, whatever happens here.
    auto& hold = *new MixingHold;

    // One subscriber after another is heard and leaves as the mixer adds in what it said; each later one is
    // heard through an input that an earlier one left.
    std::vector<GstPad*> inputs;
    for (int round = 0; round < 3 && !::testing::Test::HasFailure(); ++round) {
        std::unique_ptr<rtc::MediaPeer> subscriber;
        const auto input = hold.madeBy([&] { subscriber = devices->get()->subscribe(ice, {}); });
        ASSERT_TRUE(input.mixerInput)
            << "round " << round << ": no source of the speaker's for the subscriber";
        // Held to the end, so that an input taken from the mixer stays whole for the check.
        inputs.push_back(input.mixerInput);
        hold.pushHeld(input);
        EXPECT_TRUE(hold.waitUntilHeld(20s)) << "round " << round << ": the mixer never mixed the sound";
        std::vector<std::unique_ptr<rtc::MediaPeer>> peers;
        peers.push_back(std::move(subscriber));
        retireAndWait(std::move(peers));
        // Released here, the input was freed under the mixer, which aborted the process on the next step of
        // its walk over its inputs ("invalid uninstantiatable type in cast to GstPad").
        EXPECT_EQ(GST_OBJECT_PARENT(input.mixerInput), GST_OBJECT(input.mixer))
            << "round " << round << ": the input was taken from the mixer as it mixed it";
        hold.letGo();
    }

    retireAndWait({}, devices->take());
    for (auto* input : inputs)
        gst_object_unref(input);
}

/// Pushes a tone into a speaker's source in pieces of 20 ms, as fast as it plays, until it goes; as a
/// subscriber's decoder does, it pushes on after the source was taken out, and is refused.
class TonePusher {
public:
    TonePusher(GstElement* source, double pitch)
        : source_(GST_ELEMENT(gst_object_ref(source))), thread_([this, pitch] { push(pitch); })
    {
    }
    ~TonePusher()
    {
        stop_ = true;
        thread_.join();
        gst_object_unref(source_);
    }

private:
    void push(double pitch)
    {
        constexpr int samples = 960;
        long sample = 0;
        auto due = std::chrono::steady_clock::now();
        while (!stop_) {
            auto* buffer = gst_buffer_new_allocate(nullptr, samples * sizeof(gint16), nullptr);
            GstMapInfo map;
            gst_buffer_map(buffer, &map, GST_MAP_WRITE);
            auto* tone = reinterpret_cast<gint16*>(map.data);
            for (int index = 0; index < samples; ++index, ++sample)
                tone[index] = gint16(9000 * std::sin(2 * M_PI * pitch * double(sample) / 48000.0));
            gst_buffer_unmap(buffer, &map);
            GstFlowReturn flow = GST_FLOW_OK;
            g_signal_emit_by_name(source_, "push-buffer", buffer, &flow);
            gst_buffer_unref(buffer);
            // The pace of the sound itself: a piece every 20 ms.
            std::this_thread::sleep_until(due += std::chrono::milliseconds(20));
        }
    }

    GstElement* source_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

TEST_F(SpeakerMixer, EachSubscriberHeardThroughTheInputThatTheOneBeforeLeftIsHeardAloneThere)
{
    const auto devices = openDevices(false);
    ASSERT_TRUE(devices);
    // Kept for the process, as above; here it only tells which input a subscriber plays through.
    auto& hold = *new MixingHold;
    // Each subscriber leaves while it is still heard, and the next plays through the input that it left:
    // the speaker plays the one who is there, and nothing of those who went.
    const double pitches[] = {550, 660, 770};
    GstPad* kept = nullptr;
    std::unique_ptr<TonePusher> leaving;
    for (const auto pitch : pitches) {
        SCOPED_TRACE(pitch);
        std::unique_ptr<rtc::MediaPeer> subscriber;
        const auto input = hold.madeBy([&] { subscriber = devices->get()->subscribe(ice, {}); });
        ASSERT_TRUE(input.mixerInput);
        if (kept)
            EXPECT_EQ(input.mixerInput, kept) << "the input that the last one left";
        else
            kept = GST_PAD(gst_object_ref(input.mixerInput));
        gst_object_unref(input.mixerInput);
        auto heard = std::make_unique<TonePusher>(input.source, pitch);
        std::vector<double> others;
        std::ranges::copy_if(pitches, std::back_inserter(others),
                             [&](double other) { return other != pitch; });
        EXPECT_TRUE(playsOnly("speaker", {pitch}, others));
        std::vector<std::unique_ptr<rtc::MediaPeer>> peers;
        peers.push_back(std::move(subscriber));
        retireAndWait(std::move(peers));
        // Its sound comes on until the next one has been heard.
        leaving = std::move(heard);
    }
    leaving.reset();
    gst_object_unref(kept);
    retireAndWait({}, devices->take());
}

/// Keeps the speaker's silence, the mixer's first input, from telling its latency while it is withheld, as
/// a source does that has not yet settled on its format, which on a loaded machine may take longer than the
/// start of the devices; once let go, the silence says that its latency has changed, as a source does once
/// it knows it. It also counts how often the speaker was asked its latency, as the pipeline agrees on it,
/// once the speaker was ready to play.
class LatencyWithheld {
public:
    LatencyWithheld()
    {
        static const bool hooked = [] {
            gst_tracing_register_hook(hookTracer(), "element-new", G_CALLBACK(elementMade));
            gst_tracing_register_hook(hookTracer(), "element-post-message-pre", G_CALLBACK(elementTold));
            gst_tracing_register_hook(hookTracer(), "element-query-post", G_CALLBACK(elementAsked));
            return true;
        }();
        Q_UNUSED(hooked);
        current() = this;
    }

    void withhold() { withheld_ = true; }
    /// How often the pipeline asked the speaker its latency once the speaker was ready to play.
    int speakerAskedSinceReady() const { return speakerAsked_; }
    void letGo()
    {
        withheld_ = false;
        const std::lock_guard lock(mutex_);
        for (auto* silence : silences_)
            gst_element_post_message(silence, gst_message_new_latency(GST_OBJECT(silence)));
    }

private:
    static std::atomic<LatencyWithheld*>& current()
    {
        static std::atomic<LatencyWithheld*> current = nullptr;
        return current;
    }

    static void elementMade(GObject*, GstClockTime, GstElement* element)
    {
        if (!current().load())
            return;
        if (g_str_equal(G_OBJECT_TYPE_NAME(element), "GstAudioTestSrc")) {
            auto* output = gst_element_get_static_pad(element, "src");
            gst_pad_add_probe(output, GST_PAD_PROBE_TYPE_QUERY_UPSTREAM, silenceAsked, element, nullptr);
            gst_object_unref(output);
        }
    }

    static GstPadProbeReturn silenceAsked(GstPad*, GstPadProbeInfo* info, gpointer data)
    {
        auto* self = current().load();
        auto* source = static_cast<GstElement*>(data);
        if (!self || !self->withheld_ || GST_QUERY_TYPE(GST_PAD_PROBE_INFO_QUERY(info)) != GST_QUERY_LATENCY)
            return GST_PAD_PROBE_OK;
        // Only the speaker's silence; the microphone's tone is another test source.
        gint wave = 0;
        g_object_get(source, "wave", &wave, nullptr);
        if (wave != silenceWave)
            return GST_PAD_PROBE_OK;
        {
            const std::lock_guard lock(self->mutex_);
            if (std::find(self->silences_.begin(), self->silences_.end(), source) == self->silences_.end())
                self->silences_.push_back(source);
        }
        return GST_PAD_PROBE_DROP;
    }

    /// The speaker has its first sound and is ready to play, and the pipeline agrees on its latency next.
    static void elementTold(GObject*, GstClockTime, GstElement* element, GstMessage* message)
    {
        if (auto* self = current().load(); self && GST_MESSAGE_TYPE(message) == GST_MESSAGE_ASYNC_DONE &&
                                           g_str_equal(G_OBJECT_TYPE_NAME(element), "GstPulseSink"))
            self->speakerReady_ = true;
    }

    static void elementAsked(GObject*, GstClockTime, GstElement* element, GstQuery* query, gboolean)
    {
        auto* self = current().load();
        if (self && self->speakerReady_ && GST_QUERY_TYPE(query) == GST_QUERY_LATENCY &&
            g_str_equal(G_OBJECT_TYPE_NAME(element), "GstPulseSink"))
            ++self->speakerAsked_;
    }

    /// The test source's wave that is silence.
    static constexpr gint silenceWave = 4;
    std::atomic<bool> withheld_ = false;
    std::atomic<bool> speakerReady_ = false;
    std::atomic<int> speakerAsked_ = 0;
    std::mutex mutex_;
    std::vector<GstElement*> silences_;
};

TEST_F(SpeakerMixer, ASubscriberIsHeardInFullWhenTheSpeakersLatencyIsKnownOnlyAfterTheDevicesStarted)
{
    // Kept for the process, as above.
    auto& latency = *new LatencyWithheld;
    auto& hold = *new MixingHold;
    latency.withhold();
    const auto devices = openDevices(false);
    ASSERT_TRUE(devices);
    std::unique_ptr<rtc::MediaPeer> subscriber;
    const auto input = hold.madeBy([&] { subscriber = devices->get()->subscribe(ice, {}); });
    ASSERT_TRUE(input.mixerInput);
    gst_object_unref(input.mixerInput);
    TonePusher heard(input.source, 550);
    // The pipeline agrees on its latency as it starts and once its speaker has sound to play, both times
    // without the silence's.
    ASSERT_TRUE(waitUntil([&] { return latency.speakerAskedSinceReady() > 0; }, 20s));
    latency.letGo();

    // Agreed on without it, the latency was too little for the mix, which came too late for the speaker
    // and was nearly all left out: the tone, pushed at 9000, played at a tenth of that or less, and on a
    // loaded machine the others in a meeting were not heard at all. A machine's gaps take some of a second
    // now and then, but not half of each.
    double level = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            level = toneLevels("speaker", {550}).front();
            return level > 4500;
        },
        15s))
        << "the tone plays at " << level;

    std::vector<std::unique_ptr<rtc::MediaPeer>> peers;
    peers.push_back(std::move(subscriber));
    retireAndWait(std::move(peers));
    retireAndWait({}, devices->take());
}

} // namespace
} // namespace jorvex
