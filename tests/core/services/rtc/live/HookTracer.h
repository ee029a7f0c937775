#pragma once

#include <gst/gst.h>

namespace jorvex {

/// A tracer without a plug-in of its own, which only carries the hooks that tests register on it for the
/// whole process.
GstTracer* hookTracer();

} // namespace jorvex
