#include "core/services/sound/AudioDevices.h"

#include "core/async/Await.h"
#include "core/platform/DataLibrary.h"

namespace jorvex {
namespace {

template <class Function>
Task<Function*> load(const char* library, const char* name)
{
    return inBackground([=] { return reinterpret_cast<Function*>(resolveInDataLibrary(library, name)); });
}

/// Linking Qt Multimedia and FFmpeg would slow every start, so they lie behind two libraries that are loaded
/// on first use, off the UI thread.
class SystemAudioDevices : public AudioDevices {
public:
    Task<> preparePlayback() override
    {
        if (!play_)
            play_ = co_await load<decltype(jorvex_play)>("playback", "jorvex_play");
    }

    std::unique_ptr<Playback> play(const Sound& sound, const Playback::Events& events) override
    {
        std::unique_ptr<Playback> playback;
        if (play_)
            play_(sound, events, playback);
        return playback;
    }

    Task<> prepareRecording() override
    {
        if (!openMicrophone_)
            openMicrophone_ =
                co_await load<decltype(jorvex_open_microphone)>("recording", "jorvex_open_microphone");
    }

    Task<std::unique_ptr<Microphone>> openMicrophone() override
    {
        co_await prepareRecording();
        std::unique_ptr<Microphone> microphone;
        if (openMicrophone_)
            openMicrophone_(microphone);
        co_return microphone;
    }

private:
    decltype(jorvex_play)* play_ = nullptr;
    decltype(jorvex_open_microphone)* openMicrophone_ = nullptr;
};

} // namespace

const Provider<AudioDevices> audioDevicesProvider{Lifetime::process, []() -> std::unique_ptr<AudioDevices> {
                                                      return std::make_unique<SystemAudioDevices>();
                                                  }};

} // namespace jorvex
