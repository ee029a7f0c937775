#include "core/services/sound/AudioDevices.h"

#include "core/async/Await.h"
#include "core/utils/Log.h"

#include <QCoreApplication>
#include <QLibrary>

namespace jorvex {
namespace {

class SystemAudioDevices : public AudioDevices {
public:
    explicit SystemAudioDevices(QString dataFolder) : dataFolder_(std::move(dataFolder)) {}

    Task<> preparePlayback() override
    {
        if (!play_)
            play_ = co_await load<decltype(jorvex_play)>("playback.so", "jorvex_play");
    }

    std::unique_ptr<Playback> play(const Sound& sound, const Playback::Events& events) override
    {
        std::unique_ptr<Playback> playback;
        if (play_)
            play_(sound, events, playback);
        return playback;
    }

    Task<std::unique_ptr<Microphone>> openMicrophone() override
    {
        std::unique_ptr<Microphone> microphone;
        if (auto* open =
                co_await load<decltype(jorvex_open_microphone)>("recording.so", "jorvex_open_microphone"))
            open(microphone);
        co_return microphone;
    }

private:
    template <class Function>
    Task<Function*> load(const QString& library, const char* name) const
    {
        return inBackground([path = dataFolder_ + '/' + library, name] {
            QLibrary file(path);
            const auto function = file.resolve(name);
            if (!function)
                logLine("Sound") << file.errorString();
            return reinterpret_cast<Function*>(function);
        });
    }

    QString dataFolder_;
    decltype(jorvex_play)* play_ = nullptr;
};

} // namespace

const Provider<AudioDevices> audioDevicesProvider{
    Lifetime::process,
    [] { return makeSystemAudioDevices(QCoreApplication::applicationDirPath() + "/data"); }};

std::unique_ptr<AudioDevices> makeSystemAudioDevices(const QString& dataFolder)
{
    return std::make_unique<SystemAudioDevices>(dataFolder);
}

} // namespace jorvex
