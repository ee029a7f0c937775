#include "core/router/Address.h"
#include "core/router/Features.h"
#include "domain/chat/messages/ForwardTargets.h"
#include "features/chat/forward/DestinationPickerState.h"

namespace jorvex {
namespace {

Task<DestinationRequest::Verdict> confirmForwardOf(ChatItem chat, bool isVideo)
{
    co_return co_await confirmMediaForward(chat, isVideo) ? DestinationRequest::Verdict::take
                                                          : DestinationRequest::Verdict::keepAsking;
}

} // namespace

/// "/forward/pick?kind=image" (or "video"): the sheet of chats that a picture or video from elsewhere may be
/// forwarded to, which asks before it takes one. It closes with the chat's "id", "name" and "type", or with
/// nothing when it is cancelled; the opener sends and tells how it went.
void registerForwardFeature(Features& features)
{
    features.router.add("/forward/pick", [](const Address& address) {
        const bool isVideo = address.query.value("kind") == "video";
        DestinationRequest request{
            .title = mediaForwardPickTitle(),
            .candidates = [] { return mediaForwardDestinations(forwardChatsProvider().chats(), {}); },
            .review = [isVideo](const ChatItem& chat) { return confirmForwardOf(chat, isVideo); },
            .answer = [](const ChatItem& chat) -> QVariant {
                return QVariantMap{
                    {"id", chat.id}, {"name", mediaForwardChatName(chat)}, {"type", chat.typeName()}};
            }};
        return sheetPage("Jorvex.Forward/DestinationPicker", {{"request", QVariant::fromValue(request)}});
    });
}

} // namespace jorvex
