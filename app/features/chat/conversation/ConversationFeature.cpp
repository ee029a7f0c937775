#include "core/router/Features.h"

namespace jorvex {

/// Adds "/chat/:chatId". The home shell shows the same page with the argument `embedded`.
void registerConversationFeature(Features& features)
{
    features.router.add("/chat/:chatId", [](const Address& address) {
        const auto chatId = address.parameters["chatId"];
        Page page{.view = "Jorvex.Conversation/ChatDetailPage",
                  .arguments = {{"chatId", chatId}},
                  .identity = chatId};
        for (const auto* key : {"name", "avatar", "type", "messageId", "action"})
            page.arguments[key] = address.query[key];
        return page;
    });
    // The search within one conversation; it closes with the id of the message that was chosen, or, with
    // "opens", opens the conversation at it.
    features.router.add("/chat/:chatId/search", [](const Address& address) {
        return Page{"Jorvex.Conversation/ChatSearchMessagesPage",
                    {{"chatId", address.parameters["chatId"]},
                     {"chatName", address.query["name"]},
                     {"opensChat", address.query["opens"] == "chat"}}};
    });
}

} // namespace jorvex
