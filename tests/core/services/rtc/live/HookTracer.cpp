/*
 * Defines a bare GstTracer subclass and creates its single instance on first use, after
 * initialising GStreamer, then keeps it for the life of the process.
 */
#include "HookTracer.h"

namespace jorvex {
namespace {

struct HookCarrier {
    GstTracer parent;
};
struct HookCarrierClass {
    GstTracerClass parent;
};

G_DEFINE_TYPE(HookCarrier, hook_carrier, GST_TYPE_TRACER)

void hook_carrier_class_init(HookCarrierClass*) {}
void hook_carrier_init(HookCarrier*) {}

} // namespace

GstTracer* hookTracer()
{
    static GstTracer* const tracer = [] {
        gst_init(nullptr, nullptr);
        return GST_TRACER(g_object_new(hook_carrier_get_type(), nullptr));
    }();
    return tracer;
}

} // namespace jorvex
