#pragma once

#include "core/async/Task.h"
#include "core/services/sound/Devices.h"
#include "core/state/Container.h"

namespace jorvex {

/// The machine's speaker and microphone.
class AudioDevices : public QObject {
public:
    /// Must have ended before play() is called.
    virtual Task<> preparePlayback() = 0;
    /// Null when there is no speaker.
    virtual std::unique_ptr<Playback> play(const Sound& sound, const Playback::Events& events) = 0;
    /// Makes openMicrophone() quicker the first time. It may be called any number of times.
    virtual Task<> prepareRecording() = 0;
    /// Null when there is none that the application may use.
    virtual Task<std::unique_ptr<Microphone>> openMicrophone() = 0;
};

extern const Provider<AudioDevices> audioDevicesProvider;

} // namespace jorvex
