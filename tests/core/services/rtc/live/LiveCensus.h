#pragma once

#include <ostream>

namespace jorvex {

/// Counts the pipelines, webrtcbin and appsrc elements that are alive, and follows the pipeline of the
/// devices opened last: GStreamer tells a hook of every element it makes, and a weak reference on each
/// of those tells when it is finalised.
class ElementCensus {
public:
    /// Counts what is made from now on.
    static void start();

    static int pipelines();
    static int webrtcbins();
    static int appsrcs();
    /// The inputs of the speaker's mixer, the silence that it mixes with included; 0 without a mixer.
    static int mixerInputs();
    /// The elements of the devices' pipeline, those inside its bins included.
    static int deviceElements();
};

/// What the process holds at one moment.
struct Footprint {
    int threads;
    double residentMiB;
    double ownMiB;
    int pipelines;
    int webrtc;
    int sources;
    int mixerInputs;
    int deviceElements;
};

/// The footprint now, its own memory once the allocator has given back what it keeps free.
Footprint footprint();
std::ostream& operator<<(std::ostream& stream, const Footprint& footprint);

} // namespace jorvex
