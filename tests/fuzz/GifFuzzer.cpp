/*
 * Parses the input as a GIF timeline and asks for the frame at awkward times, looping and playing
 * once. A format error is an accepted outcome; any other exception is a finding.
 */
#include "domain/chat/models/GifTimeline.h"
#include "fuzz/Fuzzing.h"

namespace jorvex {

void fuzz(const QByteArray& input)
{
    GifTimeline timeline;
    try {
        timeline = GifTimeline::parse(input);
    } catch (const GifFormatError&) {
        return;
    }
    // Covers a time before the start, both sides of the end and one far beyond it.
    for (const qint64 time : {-5LL, 0LL, timeline.durationMs() - 1, timeline.durationMs(), 1LL << 50}) {
        for (const bool once : {false, true}) {
            const auto position = timeline.at(time, once);
            promise(position.frame >= 0 && position.frame < timeline.frameEndsMs.size(), "the frame exists");
            // No next time means playback has stopped, which passes; a given one must lie ahead.
            promise(position.nextMs.value_or(1) > 0, "the player never spins");
        }
    }
}

} // namespace jorvex
