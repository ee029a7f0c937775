/*
 * Counts live GStreamer elements through a hook on their creation and weak references that report
 * their end, and combines those counts with thread and memory figures into a footprint. The hook
 * also remembers the newest pipeline whose name starts with "call-", from which the mixer's inputs
 * and the device elements are read on demand. The shared state is atomic, since elements can be
 * made and finalised on different threads.
 */
#include "LiveCensus.h"

#include "HookTracer.h"
#include "support/OwnMemory.h"
#include "support/Rounds.h"

#include <gst/gst.h>

#include <array>
#include <atomic>

namespace jorvex {
namespace {

std::array<std::atomic<int>, 3>& counts()
{
    static std::array<std::atomic<int>, 3> counts{};
    return counts;
}

/// The pipeline of the devices opened last, named as the devices name theirs.
std::atomic<GstElement*>& devicesPipeline()
{
    static std::atomic<GstElement*> pipeline = nullptr;
    return pipeline;
}

void elementMade(GObject*, GstClockTime, GstElement* element)
{
    const auto* type = G_OBJECT_TYPE_NAME(element);
    if (g_str_equal(type, "GstPipeline") && g_str_has_prefix(GST_OBJECT_NAME(element), "call-")) {
        devicesPipeline() = element;
        g_object_weak_ref(
            G_OBJECT(element),
            [](gpointer, GObject* gone) {
                auto* expected = reinterpret_cast<GstElement*>(gone);
                // Only the address of the dying pipeline is used. If newer devices have been
                // opened meanwhile, the stored pointer no longer matches and is kept.
                devicesPipeline().compare_exchange_strong(expected, nullptr);
            },
            nullptr);
    }
    for (const auto& [kind, index] :
         {std::pair{"GstPipeline", 0}, std::pair{"GstWebRTCBin", 1}, std::pair{"GstAppSrc", 2}}) {
        if (!g_str_equal(type, kind))
            continue;
        ++counts()[std::size_t(index)];
        // The index travels inside the data pointer itself, so there is nothing to allocate or
        // free.
        g_object_weak_ref(
            G_OBJECT(element),
            [](gpointer data, GObject*) { --counts()[std::size_t(GPOINTER_TO_INT(data))]; },
            GINT_TO_POINTER(index));
    }
}

int elementsIn(GstBin* bin)
{
    int count = 0;
    auto* elements = gst_bin_iterate_recurse(bin);
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(elements, &item) == GST_ITERATOR_OK) {
        ++count;
        // Resetting drops the reference that the iterator took on the element, and leaves the
        // value ready for the next one.
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(elements);
    return count;
}

} // namespace

void ElementCensus::start()
{
    // The static makes repeated calls harmless: a second hook would count each element twice.
    static const bool hooked = [] {
        gst_tracing_register_hook(hookTracer(), "element-new", G_CALLBACK(elementMade));
        return true;
    }();
    Q_UNUSED(hooked);
}

int ElementCensus::pipelines()
{
    return counts()[0];
}

int ElementCensus::webrtcbins()
{
    return counts()[1];
}

int ElementCensus::appsrcs()
{
    return counts()[2];
}

int ElementCensus::mixerInputs()
{
    auto* pipeline = devicesPipeline().load();
    auto* mixer = pipeline ? gst_bin_get_by_name(GST_BIN(pipeline), "mixer") : nullptr;
    if (!mixer)
        return 0;
    // The pad count is guarded by the element's object lock, as pads may come and go on other
    // threads.
    GST_OBJECT_LOCK(mixer);
    const int inputs = int(mixer->numsinkpads);
    GST_OBJECT_UNLOCK(mixer);
    gst_object_unref(mixer);
    return inputs;
}

int ElementCensus::deviceElements()
{
    auto* pipeline = devicesPipeline().load();
    return pipeline ? elementsIn(GST_BIN(pipeline)) : 0;
}

Footprint footprint()
{
    // Taken before the other figures, so the resident size is read after the allocator has been
    // trimmed.
    const double own = trimmedOwnMiB();
    return {threadCount(),
            memoryMiB("status", "VmRSS"),
            own,
            ElementCensus::pipelines(),
            ElementCensus::webrtcbins(),
            ElementCensus::appsrcs(),
            ElementCensus::mixerInputs(),
            ElementCensus::deviceElements()};
}

std::ostream& operator<<(std::ostream& stream, const Footprint& footprint)
{
    return stream << footprint.threads << " threads, " << footprint.residentMiB << " MiB resident, "
                  << footprint.ownMiB << " MiB own, " << footprint.pipelines << " pipelines, "
                  << footprint.webrtc << " webrtcbin, " << footprint.sources << " appsrc, "
                  << footprint.mixerInputs << " inputs of the speaker's mixer, " << footprint.deviceElements
                  << " elements of the devices";
}

} // namespace jorvex
