#include "core/services/sound/voice/VoiceRecordService.h"

#include "core/async/Await.h"
#include "core/i18n/AppLanguage.h"
#include "core/services/sound/voice/VoiceAudio.h"
#include "core/utils/Directories.h"
#include "core/utils/Log.h"

#include <QFile>

namespace jorvex {
namespace {

constexpr Duration longestRecording = 300s;
constexpr Duration shortestRecording = 500ms;
constexpr Duration levelPeriod = 100ms;
/// How long a stop waits, at most, for the sound that is still on its way from the device.
constexpr Duration longestDrain = 200ms;
constexpr Duration drainPeriod = 10ms;
constexpr qint64 largestRecording = 10 * 1024 * 1024;
constexpr double silenceDecibels = -60;

double amplitudeOf(double decibels)
{
    return decibels > silenceDecibels ? std::min(1 - decibels / silenceDecibels, 1.0) : 0;
}

QString unusedRecordingPath()
{
    for (auto microseconds = Clock::nowMs() * 1000;; ++microseconds) {
        const auto path = appTempDirectory() + QString("/voice_%1.m4a").arg(microseconds);
        if (!QFile::exists(path))
            return path;
    }
}

} // namespace

const Provider<VoiceRecordService> voiceRecordProvider{
    Lifetime::account, [] { return std::make_unique<VoiceRecordService>(audioDevicesProvider()); }};

void VoiceRecordService::prepare()
{
    devices_.prepareRecording();
}

Task<bool> VoiceRecordService::startRecording(std::function<bool()> shouldContinue)
{
    if (starting_ || finishing_ || microphone_ || autoFinish_)
        co_return false;
    starting_ = true;
    publish({});
    auto microphone = co_await devices_.openMicrophone();
    starting_ = false;
    // The desktop grants the microphone to every application; none is there, or none that opens.
    if (!microphone) {
        publish(
            {.error = pickText("麦克风无法打开", "麥克風無法開啟", "The microphone could not be opened.")});
        co_return false;
    }
    if (!shouldContinue())
        co_return false;

    microphone_ = std::move(microphone);
    currentPath_ = unusedRecordingPath();
    if (!microphone_->start(currentPath_)) {
        logLine("VoiceRecord") << "Start error: the microphone or the file could not be opened";
        discard();
        publish({.error = pickText("录音启动失败", "錄音啟動失敗", "Failed to start recording")});
        co_return false;
    }
    startedAt_ = Clock::elapsed();
    leastLag_.reset();
    // The state turns to recording with the first sound, which a device may deliver some time after it
    // started: time without sound is not counted, since the note will not hold it.
    levelTimer_.every(levelPeriod, [this] { measure(); });
    co_return true;
}

Task<std::optional<VoiceRecordData>> VoiceRecordService::stopRecording()
{
    if (autoFinish_) {
        const auto finished = *std::exchange(autoFinish_, {});
        co_return co_await finished;
    }
    if (!microphone_ || finishing_)
        co_return std::nullopt;
    const auto recording = co_await finishRecording();
    emit stateChanged();
    co_return recording;
}

void VoiceRecordService::cancelRecording()
{
    if (finishing_) {
        cancelled_ = true;
        autoFinish_.reset();
        return;
    }
    discard();
    publish({});
}

void VoiceRecordService::measure()
{
    noteLag();
    const auto captured = microphone_->captured();
    if (captured <= 0ms)
        return;
    if (captured < longestRecording) {
        publish({RecordingState::recording, int(captured / 1s), amplitudeOf(microphone_->decibels())});
        return;
    }
    // Listeners are told only once it has finished, so that one who stops then finds the note waiting.
    levelTimer_.stop();
    autoFinish_ = finishRecording();
    autoFinish_->whenDone([self = QPointer(this)] {
        if (self)
            emit self->stateChanged();
    });
}

void VoiceRecordService::noteLag()
{
    if (const auto captured = microphone_->captured(); captured > 0ms) {
        const auto lag = Clock::elapsed() - startedAt_ - captured;
        leastLag_ = std::min(leastLag_.value_or(lag), lag);
    }
}

Task<std::optional<VoiceRecordData>> VoiceRecordService::finishRecording()
{
    finishing_ = true;
    levelTimer_.stop();
    // A device hands its sound over in blocks, and what was said just before the end may still be on its
    // way: wait for the sound up to now, as far as it lagged at its least, rather than cut it off.
    noteLag();
    if (leastLag_) {
        const auto until = Clock::elapsed() - startedAt_ - *leastLag_;
        for (const auto deadline = Clock::elapsed() + longestDrain;
             microphone_->captured() < until && Clock::elapsed() < deadline;)
            co_await delay(drainPeriod);
    }
    finishing_ = false;
    if (std::exchange(cancelled_, false)) {
        discard();
        publish({});
        co_return std::nullopt;
    }
    co_return writeRecording();
}

std::optional<VoiceRecordData> VoiceRecordService::writeRecording()
{
    QFile file(currentPath_);
    const bool readable = microphone_->finish() && file.open(QIODevice::ReadOnly);
    const auto duration =
        readable && file.size() <= largestRecording ? recordedM4aDuration(file.readAll()) : std::nullopt;
    file.close();

    std::optional<VoiceRecordData> recording;
    state_ = {};
    if (!readable) {
        logLine("VoiceRecord") << "Finish error: Recorder returned no file";
        state_.error = pickText("这段录音无法播放，未发送", "這段錄音無法播放，未傳送",
                                "The recording could not be played and was not sent.");
    } else if (!duration || *duration < shortestRecording) {
        state_.error = pickText("有效录音太短，请按住再说一次", "有效錄音太短，請按住再說一次",
                                "Recording too short. Hold and try again.");
    } else {
        recording = {std::exchange(currentPath_, {}), int(duration->count())};
    }
    discard();
    return recording;
}

void VoiceRecordService::discard()
{
    levelTimer_.stop();
    microphone_.reset();
    if (!currentPath_.isEmpty())
        QFile::remove(std::exchange(currentPath_, {}));
    if (autoFinish_ && autoFinish_->isDone()) {
        if (const auto note = std::exchange(autoFinish_, {})->result())
            QFile::remove(note->path);
    }
}

void VoiceRecordService::publish(const VoiceRecordState& state)
{
    if (std::exchange(state_, state) != state)
        emit stateChanged();
}

} // namespace jorvex
