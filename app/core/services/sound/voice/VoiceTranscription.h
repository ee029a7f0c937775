#pragma once

#include "core/network/ApiClient.h"

namespace jorvex {

/// Why there is no transcript. The text is for the log.
class TranscriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The server was still at work when the time was up, or finished without a word.
class TranscriptionTimeout : public TranscriptionError {
public:
    TranscriptionTimeout() : TranscriptionError("No transcript") {}
};

/// The server does not transcribe at all, so trying again is no use.
class TranscriptionUnsupported : public TranscriptionError {
public:
    TranscriptionUnsupported() : TranscriptionError("Transcription not supported") {}
};

/// Has the server turn a voice note into text. Both operations throw TranscriptionError.
class VoiceTranscription : public QObject {
public:
    explicit VoiceTranscription(ApiClient& api) : api_(api) {}

    /// For a recording that has not been sent.
    Task<QString> draft(QString path, CancelToken cancel = {});
    Task<QString> message(QString chatId, QString messageId, CancelToken cancel = {});

private:
    using Poll = std::function<Task<ApiResponse<>>()>;

    Task<QString> wait(ApiResponse<> reply, CancelToken cancel, quint64 revision, Poll poll);

    ApiClient& api_;
};

extern const Provider<VoiceTranscription> voiceTranscriptionProvider;

} // namespace jorvex
