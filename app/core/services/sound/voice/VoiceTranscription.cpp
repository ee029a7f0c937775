/*
 * Asks the server for the text of a voice note and polls until it arrives. A draft is uploaded and
 * then followed by its draft ID, while a sent message is named by chat and message ID in each
 * request. Both hand their first reply and a function for the next request to wait, which alone
 * decides between transcript, another poll and failure. Cancelling, or a change of the API
 * client's identity, abandons the operation.
 */
#include "core/services/sound/voice/VoiceTranscription.h"

#include "core/async/Await.h"
#include "core/utils/Log.h"

#include <QFileInfo>

namespace jorvex {
namespace {

constexpr qint64 largestDraft = 5 * 1024 * 1024;
constexpr Duration draftSendLimit = 20s;
constexpr Duration waitLimit = 60s;
constexpr int mostPolls = 48;
constexpr int quickPolls = 3;
constexpr Duration quickPause = 450ms;
constexpr Duration slowPause = 1250ms;
/// What a server answers that has no transcription at all.
constexpr int notImplemented = 501;

} // namespace

const Provider<VoiceTranscription> voiceTranscriptionProvider{
    Lifetime::account, [] { return std::make_unique<VoiceTranscription>(apiClientProvider()); }};

Task<QString> VoiceTranscription::draft(QString path, CancelToken cancel)
{
    // Taken before the upload, so that a change of identity during it is noticed as well.
    const auto revision = api_.identityRevision();
    const QFileInfo file(path);
    if (cancel.isCancelled() || !file.isFile() || file.size() > largestDraft)
        throw TranscriptionError("Recording unavailable");

    const auto reply =
        co_await api_.upload("message/voice/transcribe/draft", FormData().addFile("file", path, "voice.m4a"),
                             {.cancel = cancel, .sendTimeout = draftSendLimit});
    const auto draftId = reply.data["draft_id"].tryString().value_or(QString());
    co_return co_await wait(reply, cancel, revision, [this, cancel, draftId] {
        // Checked when a poll is due, so a first reply that already holds the transcript needs no
        // ID.
        if (draftId.isEmpty())
            throw TranscriptionError("Missing draft ID");
        return api_.post("message/voice/transcribe/status", QJsonObject{{"draft_id", draftId}},
                         {.cancel = cancel, .repeatable = true});
    });
}

Task<QString> VoiceTranscription::message(QString chatId, QString messageId, CancelToken cancel)
{
    const auto revision = api_.identityRevision();
    const auto send = [this, cancel](const QJsonObject& body) {
        return api_.post("message/voice/transcribe", body, {.cancel = cancel});
    };
    QJsonObject body{{"chat_id", chatId}, {"msg_id", messageId}};
    const auto reply = co_await send(body);
    // Set after the first request, so only the follow-ups carry it. The bound function keeps its
    // own copy of the body.
    body["poll"] = true;
    co_return co_await wait(reply, cancel, revision, std::bind_front(send, body));
}

Task<QString> VoiceTranscription::wait(ApiResponse<> reply, CancelToken cancel, quint64 revision, Poll poll)
{
    const auto deadline = Clock::elapsed() + waitLimit;
    const auto isAbandoned = [&] { return cancel.isCancelled() || api_.identityRevision() != revision; };
    // With 48 polls the pauses add up to 3 × 450 ms + 45 × 1250 ms = 57.6 s, so slow replies make
    // the deadline end the loop first.
    for (int polls = 0;; ++polls) {
        // Comes before the general test, which would otherwise report this status as an ordinary
        // failure.
        if (!isAbandoned() && reply.httpStatus == notImplemented)
            throw TranscriptionUnsupported();
        if (isAbandoned() || !reply.isSuccess() || !reply.hasData())
            throw TranscriptionError("Transcription unavailable");
        if (const auto transcript = reply.data["transcript"].text().trimmed(); !transcript.isEmpty())
            co_return transcript;
        // A reply that is no longer pending but has no text ends here too, as a timeout.
        if (!reply.data["pending"].isTrue() || polls >= mostPolls || Clock::elapsed() > deadline)
            throw TranscriptionTimeout();
        logLine("Transcription") << "Still pending after" << polls << "polls";
        co_await delay(polls < quickPolls ? quickPause : slowPause);
        // The pause may have outlasted the caller or the identity; this keeps a further request
        // from being sent.
        if (isAbandoned())
            throw TranscriptionError("Cancelled");
        reply = co_await poll();
    }
}

} // namespace jorvex
