#pragma once

#include "core/async/Clock.h"
#include "core/services/sound/AudioDevices.h"

namespace jorvex {

enum class RecordingState { idle, recording };

struct VoiceRecordState {
    /// Recording from the microphone's first sound; until then the microphone is being opened.
    RecordingState recordingState = RecordingState::idle;
    /// Whole seconds of sound captured, all of which the note will hold.
    int duration = 0;
    /// The input level, from 0 to 1.
    double amplitude = 0;
    /// The last failure, in the interface language; empty when there is none.
    QString error;

    bool isRecording() const { return recordingState == RecordingState::recording; }
    bool operator==(const VoiceRecordState&) const = default;
};

/// A finished m4a file, which now belongs to the caller.
struct VoiceRecordData {
    QString path;
    int durationMs = 0;
};

/// Records voice notes, and deletes every file that it does not hand over. At five minutes of sound it stops
/// by itself, and keeps the note for the next stop or cancel.
class VoiceRecordService : public QObject {
    Q_OBJECT

public:
    explicit VoiceRecordService(AudioDevices& devices) : devices_(devices) {}
    ~VoiceRecordService() override { discard(); }

    const VoiceRecordState& state() const { return state_; }

    /// Readies the microphone's libraries, so that a hold that follows loses none of its start to them.
    void prepare();
    /// Tells whether the microphone has been started. `shouldContinue` is asked once it is ready.
    Task<bool> startRecording(std::function<bool()> shouldContinue);
    /// Nothing for a recording that is too short or unreadable; the state's error then says so.
    Task<std::optional<VoiceRecordData>> stopRecording();
    void cancelRecording();

signals:
    void stateChanged();

private:
    void measure();
    void noteLag();
    Task<std::optional<VoiceRecordData>> finishRecording();
    std::optional<VoiceRecordData> writeRecording();
    void discard();
    void publish(const VoiceRecordState& state);

    AudioDevices& devices_;
    VoiceRecordState state_;
    std::unique_ptr<Microphone> microphone_;
    QString currentPath_;
    std::optional<Task<std::optional<VoiceRecordData>>> autoFinish_;
    /// The least that the sound captured has lagged behind the time since the microphone started; sound
    /// that lags by more is still on its way from the device.
    std::optional<Duration> leastLag_;
    Duration startedAt_{};
    Timer levelTimer_;
    bool starting_ = false;
    bool finishing_ = false;
    /// Cancelled while finishing: the finish deletes its file.
    bool cancelled_ = false;
};

extern const Provider<VoiceRecordService> voiceRecordProvider;

} // namespace jorvex
