/*
 * Fetches and shows the text of a voice message, moving through the stages of a panel. Each toggle
 * cancels the request before it and leaves a fresh token in request_, which transcribe() takes a
 * copy of. A change of message or the end of the object cancels as well.
 */
#include "features/chat/attachments/voice/VoiceTranscript.h"

#include "core/services/sound/voice/VoiceTranscription.h"
#include "core/utils/Text.h"

namespace jorvex {

VoiceTranscript::VoiceTranscript(QObject* parent) : QObject(parent)
{
    connect(&showVoiceTextProvider(), &VoiceTextRequests::requested, this,
            [this](const QString& chatId, const QString& messageId) {
                const bool isMine = chatId == message_.chatId && messageId == message_.id;
                // Only opens: toggle() would close a panel that is already showing or fetching its
                // text.
                if (isMine && isAvailable() && (stage_ == Closed || stage_ == Failed))
                    toggle();
            });
}

void VoiceTranscript::setMessage(const MessageItem& message)
{
    if (message.key != message_.key) {
        std::exchange(request_, {}).cancel();
        fetched_.clear();
        stage_ = Closed;
    }
    message_ = message;
    emit changed();
}

QString VoiceTranscript::text() const
{
    static const QStringList standIns{"[语音]", "[語音]", "[Voice]", "[Voice message]"};
    // A label such as "[Voice]" counts as no text, which makes toggle() ask for a transcript.
    const auto text = firstNonBlank({fetched_, message_.content});
    return standIns.contains(text) ? QString() : text;
}

void VoiceTranscript::toggle()
{
    std::exchange(request_, {}).cancel();
    if (stage_ == Transcribing || stage_ == Shown || stage_ == Unavailable)
        setStage(Closed);
    else if (text().isEmpty())
        transcribe(request_);
    else
        setStage(Shown);
}

Task<> VoiceTranscript::transcribe(CancelToken cancel)
{
    setStage(Transcribing);
    std::optional<QString> text;
    auto failure = Failed;
    try {
        text = co_await voiceTranscriptionProvider().message(message_.chatId, message_.id, cancel);
    } catch (const TranscriptionUnsupported&) {
        failure = Unavailable;
    } catch (const TranscriptionError&) {
        // The panel says so.
    }
    // Must precede the use of members: the token is also cancelled when the object goes or takes
    // another message.
    if (cancel.isCancelled())
        co_return;
    fetched_ = text.value_or(QString());
    setStage(text ? Shown : failure);
}

void VoiceTranscript::setStage(Stage stage)
{
    stage_ = stage;
    emit changed();
}

} // namespace jorvex
