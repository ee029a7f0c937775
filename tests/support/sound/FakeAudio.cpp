/*
 * Playback here is only bookkeeping in one FakeAudio, while a recording ends as a real file
 * encoded by ffmpeg. Each sound played enters itself in that object's list, and each microphone
 * reads its settings through a reference, so a test can change them while it records. Neither may
 * outlive the FakeAudio.
 */
#include "support/sound/FakeAudio.h"

#include "core/async/Await.h"

#include <QProcess>

namespace jorvex {
namespace {

class FakeMicrophone : public Microphone {
public:
    explicit FakeMicrophone(const FakeAudio& audio) : audio_(audio) {}

    bool start(const QString& path) override
    {
        path_ = path;
        startedAt_ = Clock::elapsed();
        // The file is opened first, so an empty one is left at the path even when the microphone
        // refuses to start.
        return QFile(path).open(QIODevice::WriteOnly) && audio_.microphoneStarts;
    }

    double decibels() const override { return audio_.decibels; }

    Duration captured() const override
    {
        // With 300ms of silence, 200ms after the start gives 0ms rather than -100ms, and 500ms
        // gives 200ms.
        return std::max(Clock::elapsed() - startedAt_ - audio_.microphoneSilentFor, 0ms);
    }

    bool finish() override
    {
        const auto source = QString("anullsrc=r=16000:cl=mono:d=%1ms").arg(std::max(captured(), 1ms).count());
        // Without -y ffmpeg would refuse to overwrite the file that start() made.
        return audio_.microphoneFinishes &&
               QProcess::execute("ffmpeg",
                                 {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", source, path_}) == 0;
    }

private:
    const FakeAudio& audio_;
    Duration startedAt_{};
    QString path_;
};

} // namespace

FakeAudio::Playing::Playing(FakeAudio& audio, Events events) : audio(audio), events(std::move(events))
{
    audio.playing.append(this);
    // The parameter has been moved from, hence `this->events`. The report is queued, so play()
    // returns first, and destroying `context` drops it.
    const auto report = audio.failures > 0 ? [this] { this->events.failed("Broken"); } : this->events.started;
    audio.failures = std::max(audio.failures - 1, 0);
    QMetaObject::invokeMethod(&context, report, Qt::QueuedConnection);
}

FakeAudio& FakeAudio::install()
{
    audioDevicesProvider.overrideWith([] { return std::make_unique<FakeAudio>(); });
    return dynamic_cast<FakeAudio&>(audioDevicesProvider());
}

Task<> FakeAudio::preparePlayback()
{
    return nextTurn();
}

std::unique_ptr<Playback> FakeAudio::play(const Sound& sound, const Playback::Events& events)
{
    const auto* bytes = std::get_if<QByteArray>(&sound);
    played.append(bytes ? *bytes : std::get<QUrl>(sound).toEncoded());
    return std::make_unique<Playing>(*this, events);
}

Task<> FakeAudio::prepareRecording()
{
    return nextTurn();
}

Task<std::unique_ptr<Microphone>> FakeAudio::openMicrophone()
{
    co_await nextTurn();
    co_return hasMicrophone ? std::make_unique<FakeMicrophone>(*this) : nullptr;
}

} // namespace jorvex
