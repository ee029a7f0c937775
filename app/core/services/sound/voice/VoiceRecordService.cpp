#include "core/services/sound/voice/VoiceRecordService.h"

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

Task<bool> VoiceRecordService::startRecording(std::function<bool()> shouldContinue)
{
    if (starting_ || microphone_ || autoFinished_)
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
    levelTimer_.every(levelPeriod, [this] { measure(); });
    publish({RecordingState::recording});
    co_return true;
}

std::optional<VoiceRecordData> VoiceRecordService::stopRecording()
{
    if (!microphone_)
        return std::exchange(autoFinished_, {});
    const auto recording = finishRecording();
    emit stateChanged();
    return recording;
}

void VoiceRecordService::cancelRecording()
{
    discard();
    if (state_.isRecording())
        publish({});
}

void VoiceRecordService::measure()
{
    const auto elapsed = Clock::elapsed() - startedAt_;
    if (elapsed < longestRecording) {
        publish({RecordingState::recording, int(elapsed / 1s), amplitudeOf(microphone_->decibels())});
        return;
    }
    // Listeners are told only now, so that one who stops at once finds the note waiting.
    autoFinished_ = finishRecording();
    emit stateChanged();
}

std::optional<VoiceRecordData> VoiceRecordService::finishRecording()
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
    if (autoFinished_)
        QFile::remove(std::exchange(autoFinished_, {})->path);
}

void VoiceRecordService::publish(const VoiceRecordState& state)
{
    if (std::exchange(state_, state) != state)
        emit stateChanged();
}

} // namespace jorvex
