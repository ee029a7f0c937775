#include "features/chat/conversation/banners/LatestAnnouncement.h"

#include "core/router/Router.h"

namespace jorvex {

LatestAnnouncement::LatestAnnouncement(const ConversationContext& context, ChatService& chats,
                                       WebSocketService& socket)
    : context_(context), chats_(chats)
{
    if (context.isPrivate())
        return;
    for (const auto* event : {"chat_announcement", "chat_announcement_updated"}) {
        socket.registerHandler(event, this, [this](const Json& frame) {
            const auto content = frame["content"].text();
            if (frame["chat_id"].text() == context_.chatId() && !content.isEmpty())
                announce(content);
        });
    }
    socket.registerHandler("chat_announcement_deleted", this, [this](const Json& frame) {
        if (frame["chat_id"].text() == context_.chatId())
            announce({});
    });
}

Task<> LatestAnnouncement::load()
{
    if (context_.isPrivate())
        co_return;
    const auto ticket = updates_.next();
    const auto response = co_await chats_.getAnnouncements(context_.chatId(), 1);
    if (!updates_.isCurrent(ticket) || !response.isSuccess() || !response.data)
        co_return;
    const auto text = response.data->list.value(0).content;
    if (text != text_)
        announce(text);
}

void LatestAnnouncement::dismiss()
{
    dismissed_ = true;
    emit changed();
}

void LatestAnnouncement::showDetail() const
{
    appRouterProvider().show(sheetPage("Jorvex.Conversation/AnnouncementSheet", {{"text", text_}}));
}

void LatestAnnouncement::announce(const QString& text)
{
    updates_.next();
    text_ = text;
    dismissed_ = false;
    emit changed();
}

} // namespace jorvex
