#include "features/chat/conversation/banners/PinnedMessages.h"

#include "core/i18n/LanguageNotifier.h"
#include "core/network/ServerMessages.h"
#include "core/router/Router.h"
#include "core/utils/Text.h"

namespace jorvex {
namespace {

/// More than three lines can show; laying out all of a huge message would stall the window.
constexpr int labelLimit = 600;

} // namespace

QList<PinnedMessageEntry> PinnedMessageEntry::fromResponse(const Json& data)
{
    const bool isList = data["items"].isArray();
    QList<PinnedMessageEntry> entries;
    QSet<QString> seen;
    for (const auto& item : isList ? data["items"].items() : QList{data}) {
        const auto id = item["message_id"].orElse(item["pinned_message_id"]).tryString().value_or(QString());
        if (id.isEmpty() || seen.contains(id))
            continue;
        seen.insert(id);
        entries.append({id, item["message_text"].orElse(item["pinned_message_text"]).text().trimmed(),
                        isList && item["can_unpin"].isTrue()});
    }
    return entries;
}

QString PinnedMessageEntry::label() const
{
    return firstNonBlank(
        {text.left(labelLimit).simplified(), pickText("[置顶消息]", "[置頂訊息]", "[Pinned message]")});
}

PinnedMessages::PinnedMessages(ConversationContext& context, MessageService& messages,
                               WebSocketService& socket)
    : context_(context), messages_(messages)
{
    const auto reloadOn = [&](const char* event, bool onlyWithEntries) {
        socket.registerHandler(event, this, [=, this](const Json& frame) {
            if (frame["chat_id"].text() == context_.chatId() && (!onlyWithEntries || entries_.count() > 0))
                load();
        });
    };
    for (const auto* event : {"message_pinned", "message_unpinned"})
        reloadOn(event, false);
    // These may concern a pinned message.
    for (const auto* event : {"message_revoked", "message_edited", "chat_history_cleared"})
        reloadOn(event, true);
    connect(context.requests(), &ConversationRequests::pinsInvalidated, this, &PinnedMessages::load);
    connect(&languageProvider(), &LanguageNotifier::changed, this, &PinnedMessages::changed);
}

Task<> PinnedMessages::load()
{
    const auto ticket = loads_.next();
    const auto response = co_await messages_.getPinnedMessage(context_.chatId());
    if (!loads_.isCurrent(ticket) || !response.isSuccess())
        co_return;
    entries_.assign(PinnedMessageEntry::fromResponse(response.data));
    emit changed();
}

Task<> PinnedMessages::choose()
{
    const auto result = co_await appRouterProvider().show(
        sheetPage("Jorvex.Conversation/PinnedMessageList",
                  {{"entries", QVariant::fromValue<ListModelBase*>(&entries_)}}));
    const auto choice = result.toMap();
    const auto messageId = choice["messageId"].toString();
    if (choice["unpin"].toBool())
        unpin(messageId);
    else if (!messageId.isEmpty())
        emit context_.requests()->jumpRequested(messageId);
}

Task<> PinnedMessages::unpin(QString messageId)
{
    const auto response = co_await messages_.unpinMessage(context_.chatId(), messageId);
    if (response.isSuccess())
        load();
    else
        context_.showShortBar(localizeServerMessage(
            response.message, {"取消置顶失败", "取消置頂失敗", "Failed to unpin message"}));
}

} // namespace jorvex
