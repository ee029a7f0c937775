#pragma once

#include "core/async/Clock.h"
#include "core/services/sound/AudioDevices.h"

namespace jorvex {

enum class RecordingState { idle, recording };

struct VoiceRecordState {
    RecordingState recordingState = RecordingState::idle;
    /// Whole seconds.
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

/// Records voice notes, and deletes every file that it does not hand over. At five minutes it stops by
/// itself, and keeps the note for the next stop or cancel.
class VoiceRecordService : public QObject {
    Q_OBJECT

public:
    explicit VoiceRecordService(AudioDevices& devices) : devices_(devices) {}
    ~VoiceRecordService() override { discard(); }

    const VoiceRecordState& state() const { return state_; }

    /// Tells whether recording has begun. `shouldContinue` is asked once the microphone is ready.
    Task<bool> startRecording(std::function<bool()> shouldContinue);
    /// Nothing for a recording that is too short or unreadable; the state's error then says so.
    std::optional<VoiceRecordData> stopRecording();
    void cancelRecording();

signals:
    void stateChanged();

private:
    void measure();
    std::optional<VoiceRecordData> finishRecording();
    void discard();
    void publish(const VoiceRecordState& state);

    AudioDevices& devices_;
    VoiceRecordState state_;
    std::unique_ptr<Microphone> microphone_;
    QString currentPath_;
    std::optional<VoiceRecordData> autoFinished_;
    Duration startedAt_{};
    Timer levelTimer_;
    bool starting_ = false;
};

extern const Provider<VoiceRecordService> voiceRecordProvider;

} // namespace jorvex
