/*
 * Plays the part of a speech-to-text service with one prepared text from the backend's state.
 * Submitting a draft, polling it and transcribing a sent voice message all go through progress, so
 * they share one countdown of pending answers. An empty text means the service is unavailable.
 */
#include "tools/devserver/Routes.h"
#include "tools/devserver/model/Transcription.h"

namespace jorvex::devserver {
namespace {

QJsonObject progress(Request& request)
{
    auto& transcription = request.backend.state<Transcription>();
    require(!transcription.text.isEmpty(), {501, "语音转文字暂不可用"});
    // With pendingAnswers at 2, two requests are told to wait and the third gets the text.
    if (transcription.pendingAnswers == 0)
        return {{"pending", false}, {"transcript", transcription.text}};
    --transcription.pendingAnswers;
    return {{"pending", true}};
}

QString draftIdOf(const Request& request)
{
    // The id depends only on the user, so a new draft has the same id as the last, and another
    // user's id is refused.
    return "draft-" + request.userId();
}

Response submitDraft(Request& request)
{
    require(!request.part("file").bytes.isEmpty());
    auto answer = progress(request);
    answer["draft_id"] = draftIdOf(request);
    return answer;
}

Response draftStatus(Request& request)
{
    require(request.requiredText("draft_id") == draftIdOf(request));
    return progress(request);
}

Response transcribeMessage(Request& request)
{
    const auto& message = request.chat().message(request.requiredText("msg_id"), request.member());
    require(message.type == messageType::voice);
    return progress(request);
}

} // namespace

void addTranscriptionEndpoints(Routes& routes)
{
    routes.post("/message/voice/transcribe/draft", submitDraft);
    routes.post("/message/voice/transcribe/status", draftStatus);
    routes.post("/message/voice/transcribe", transcribeMessage);
}

} // namespace jorvex::devserver
