#pragma once

#include "core/async/Clock.h"
#include "core/services/sound/AudioDevices.h"

namespace jorvex {

/// A speaker and a microphone that a test watches and steers.
class FakeAudio : public AudioDevices {
public:
    /// A sound that holds the speaker. Its position moves on with the Clock while it is neither paused nor
    /// stalled.
    struct Playing : Playback {
        Playing(FakeAudio& audio, Events events);
        ~Playing() override { audio.playing.removeOne(this); }
        void pause() override
        {
            hold();
            paused = true;
        }
        void resume() override
        {
            hold();
            paused = false;
        }
        Duration position() const override
        {
            return at + (paused || stalled ? 0ms : Clock::elapsed() - since);
        }
        /// The output takes no more of the sound and tells nothing, as one that waits on a starved server.
        void stall()
        {
            hold();
            stalled = true;
        }

        FakeAudio& audio;
        Events events;
        /// Where the sound was at `since`.
        Duration at{};
        Duration since = Clock::elapsed();
        bool paused = false;
        bool stalled = false;
        QObject context;

    private:
        void hold()
        {
            at = position();
            since = Clock::elapsed();
        }
    };

    /// Becomes the current container's devices; call it before the client starts.
    static FakeAudio& install();

    Task<> preparePlayback() override;
    std::unique_ptr<Playback> play(const Sound& sound, const Playback::Events& events) override;
    Task<> prepareRecording() override;
    /// Its recording is a real m4a file, as long as the Clock has run meanwhile since its first sound.
    Task<std::unique_ptr<Microphone>> openMicrophone() override;

    /// Every sound that was asked for; an address as its text.
    QByteArrayList played;
    QList<Playing*> playing;
    /// How many of the next sounds fail to start.
    int failures = 0;
    bool hasMicrophone = true;
    bool microphoneStarts = true;
    bool microphoneFinishes = true;
    /// How long a microphone delivers nothing once started, as a device does that wakes up.
    Duration microphoneSilentFor{};
    double decibels = -30;
};

} // namespace jorvex
