#pragma once

#include <QByteArray>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <variant>

// What the sound libraries in the data folder offer. All of it lives on the UI thread.
namespace jorvex {

/// A sound file's contents, or its web address.
using Sound = std::variant<QByteArray, QUrl>;

/// Plays one sound, until it is destroyed. It reports from the event loop, never from inside a call.
class Playback {
public:
    struct Events {
        std::function<void()> started;
        std::function<void(std::chrono::milliseconds)> positionChanged;
        std::function<void(std::chrono::milliseconds)> durationChanged;
        std::function<void()> completed;
        std::function<void(const QString& reason)> failed;
    };

    virtual ~Playback() = default;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual std::chrono::milliseconds position() const = 0;
};

/// The default microphone. Destroying it ends the recording and leaves its file incomplete.
class Microphone {
public:
    virtual ~Microphone() = default;
    /// Records AAC-LC (64 kbit/s, 44.1 kHz, mono) into an m4a file.
    virtual bool start(const QString& path) = 0;
    /// The present level, in decibels below full scale.
    virtual double decibels() const = 0;
    /// How much sound has come from the device since start(), all of which finish() writes. A device may
    /// deliver its first sound some time after it was started.
    virtual std::chrono::milliseconds captured() const = 0;
    /// Ends the recording, and tells whether the file was written whole.
    virtual bool finish() = 0;
};

} // namespace jorvex

// Each leaves its result empty when the machine has no such device.
extern "C" {
/// playback.so
Q_DECL_EXPORT void jorvex_play(const jorvex::Sound& sound, const jorvex::Playback::Events& events,
                               std::unique_ptr<jorvex::Playback>& playback);
/// recording.so
Q_DECL_EXPORT void jorvex_open_microphone(std::unique_ptr<jorvex::Microphone>& microphone);
}
