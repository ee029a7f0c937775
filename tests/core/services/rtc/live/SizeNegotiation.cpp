/*
 * A tracing hook sees each pad query before it is handled and passes the size filter's to
 * settling(), which queues the armed change to the object's own thread and blocks the streaming
 * thread until it has run.
 */
#include "SizeNegotiation.h"

#include "HookTracer.h"

#include <gst/gst.h>

#include <QMetaObject>

namespace jorvex {
namespace {

std::atomic<SizeNegotiation*> watcher = nullptr;

void queried(GObject*, GstClockTime, GstPad* pad, GstQuery* query)
{
    if (GST_QUERY_TYPE(query) != GST_QUERY_ACCEPT_CAPS || GST_PAD_DIRECTION(pad) != GST_PAD_SINK)
        return;
    // The remote video's size filter is the one element of the pipeline by that name.
    auto* parent = GST_OBJECT_PARENT(pad);
    if (!parent || g_strcmp0(GST_OBJECT_NAME(parent), "size") != 0)
        return;
    if (auto* current = watcher.load())
        current->settling();
}

} // namespace

SizeNegotiation::SizeNegotiation()
{
    // Registered once per process; later instances only replace `watcher`.
    static const bool hooked = [] {
        gst_tracing_register_hook(hookTracer(), "pad-query-pre", G_CALLBACK(queried));
        return true;
    }();
    Q_UNUSED(hooked);
    watcher = this;
}

SizeNegotiation::~SizeNegotiation()
{
    watcher = nullptr;
}

void SizeNegotiation::arm(std::function<void()> change)
{
    change_ = std::move(change);
    // Set last, so a streaming thread that sees it finds the change in place.
    armed_ = true;
}

void SizeNegotiation::settling()
{
    // The exchange lets one query take the arming, so later ones pass unhindered.
    if (!armed_.exchange(false))
        return;
    QMetaObject::invokeMethod(this, [this] {
        change_();
        done_.release();
    });
    // The object's thread must be processing events meanwhile; after 5 s without the change done,
    // ran() gives false.
    ran_ = done_.tryAcquire(1, 5000);
}

} // namespace jorvex
