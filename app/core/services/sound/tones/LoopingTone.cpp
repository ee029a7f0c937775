#include "core/services/sound/tones/LoopingTone.h"

#include "core/services/sound/AudioDevices.h"
#include "core/utils/Log.h"

#include <QPointer>

namespace jorvex {

LoopingTone::LoopingTone(const char* logComponent, Round round, Substitute substitute)
    : player_(audioDevicesProvider()),
      logComponent_(logComponent),
      round_(std::move(round)),
      substitute_(std::move(substitute))
{
    connect(&player_, &AudioPlayer::completed, this, [this] { play(); });
    play();
}

Task<> LoopingTone::play()
{
    // A round may go on for a moment after the tone has gone; it asks before it plays on.
    const QPointer self(this);
    bool failed = false;
    try {
        co_await round_(&player_, [self] { return !self.isNull(); });
    } catch (const SoundError& error) {
        logLine(logComponent_) << "Tone failed:" << error.what();
        failed = true;
    }
    if (failed && substitute_)
        co_await substitute_();
}

} // namespace jorvex
