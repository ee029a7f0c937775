#pragma once

#include "core/async/Clock.h"
#include "core/async/Coordination.h"
#include "core/services/sound/AudioDevices.h"

#include <stdexcept>

namespace jorvex {

/// A sound could not be played. The text is for the log.
class SoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Plays one sound at a time, and holds the speaker only while it does. A sound whose position stands still
/// while it plays is given up as broken off: an output that waits on a starved sound server may wait forever.
class AudioPlayer : public QObject {
    Q_OBJECT

public:
    explicit AudioPlayer(AudioDevices& devices) : devices_(devices) {}

    /// Ends when the sound has begun, or when stop() or another sound has taken its turn. Throws SoundError.
    Task<> play(Sound sound);
    void stop();
    void pause();
    void resume();
    Duration position() const;

signals:
    void positionChanged(jorvex::Duration position);
    void durationChanged(jorvex::Duration duration);
    /// A sound that had begun has reached its end, or has broken off.
    void completed();

private:
    Task<> finish(Generation::Ticket ticket);
    void watch();
    void checkMoved();

    AudioDevices& devices_;
    Generation sounds_;
    Completer<> start_;
    std::unique_ptr<Playback> playback_;
    /// Runs while a sound that has begun is not paused.
    Timer stallWatch_;
    Duration watchedAt_{};
    bool begun_ = false;
    bool paused_ = false;
};

} // namespace jorvex
