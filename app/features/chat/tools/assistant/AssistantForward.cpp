/*
 * Turns a stored item into a new outgoing message. A note goes to the outbox as text at once,
 * while a file is first downloaded into a private folder and then sent as a draft that points at
 * the copy. That folder is disposed of only after the send has yielded, because the draft names a
 * path inside it.
 */
#include "features/chat/tools/assistant/AssistantForward.h"

#include "core/utils/Log.h"
#include "core/utils/Text.h"
#include "domain/chat/messages/outgoing/Draft.h"
#include "domain/chat/messages/outgoing/Outbox.h"
#include "features/chat/tools/assistant/AssistantAttachment.h"

namespace jorvex {
namespace {

// The kind and a plain file's label come from the item's own name, so the adjusted name of the
// copy on disk does not show in them.
Draft draftFor(const FileAssistantItem& item, const QString& file)
{
    switch (assistantMedia(item.name)) {
    case AssistantMedia::image:
        return Draft::imageFile(file, {});
    case AssistantMedia::video:
        return Draft::video(file, false);
    case AssistantMedia::file:
        break;
    }
    return Draft::file(file, item.name.trimmed(), false);
}

} // namespace

Task<bool> forwardSelfItemToChat(ApiClient* api, Outbox* outbox, FileAssistantItem item, QString chatId)
{
    if (!api->hasToken() || chatId.isEmpty() || chatId == selfForwardChatId)
        co_return false;
    item.name = item.name.trimmed();
    if (item.isNote()) {
        const auto text = item.text.trimmed();
        if (text.isEmpty())
            co_return false;
        co_return (co_await outbox->send(chatId, Draft::text(text, {}))).outcome == SendResult::Outcome::sent;
    }

    // A name from another device may be one that this system cannot hold, so the copy takes a safe one.
    auto copy = item;
    copy.name = safeFileName(item.name, "transfer");
    AssistantAttachment download;
    try {
        // An item of size 0 is still forwarded. With a known size, say 500, a copy of another
        // length throws, and the result is false.
        download =
            co_await loadAssistantAttachment(api, copy, {.prefix = "forward-", .sizeMayBeUnknown = true});
    } catch (const std::exception& error) {
        logLine("FileAssistant") << "Forward download failed:" << error.what();
        co_return false;
    }
    const auto result = co_await outbox->send(chatId, draftFor(item, download.file()));
    download.dispose();
    co_return result.outcome == SendResult::Outcome::sent;
}

} // namespace jorvex
