/*
 * Gives chat tests a client that acts as one user, plus short helpers around its services. The
 * chat with Bob exists before the constructor signs Alice in, and actAs can later switch both
 * token and account to someone else. Tests read through call when they may repeat a GET, while
 * sendText waits without moving the clock.
 */
#pragma once

#include "core/network/ApiClient.h"
#include "core/services/api/ChatMediaService.h"
#include "core/services/api/ChatMemberService.h"
#include "core/services/api/ChatService.h"
#include "core/services/api/MessageService.h"
#include "core/services/session/DeviceService.h"
#include "support/server/ServerTest.h"

namespace jorvex {

/// The client holds Alice's token, and she has a private chat with Bob.
class ChatServiceFixture : public ServerTest {
protected:
    using Response = devserver::Response;

    ChatServiceFixture() { actAs("alice"); }

    void actAs(const QString& username)
    {
        apiClientProvider().setToken(server.issueToken(username, deviceServiceProvider().getDeviceId()));
        await(appContainer().setAccount(server.userId(username)));
    }

    static MessageService& messages() { return messageServiceProvider(); }
    static ChatService& chats() { return chatServiceProvider(); }
    static ChatMemberService& members() { return chatMemberServiceProvider(); }
    static ChatMediaService& media() { return chatMediaServiceProvider(); }
    void setMode(const char* mode) { server.setSetting("message_crypto_mode", mode); }

    /// Waits for a call, and lets the time pass within which the REST client refuses to repeat a GET.
    template <class T>
    static ApiResponse<T> call(const Task<ApiResponse<T>>& task)
    {
        auto response = await(task);
        Clock::advance(1s);
        return response;
    }

    ApiResponse<Message> sendText(const QString& text, const QString& to = {})
    {
        return await(
            messages().sendMessage({.chatId = to.isEmpty() ? chatId : to, .content = {.text = text}}));
    }

    /// Newest first.
    QStringList historyTexts()
    {
        QStringList texts;
        // The page needs a name of its own, because looping over the data of a temporary response
        // would leave the loop with a dangling reference.
        const auto page = call(messages().getMessages(chatId));
        for (const auto& message : page.data.value())
            texts.append(message.content.text.value_or(QString()));
        return texts;
    }

    // Member initialisers run before the constructor's body, so the chat is there before actAs
    // runs.
    const QString chatId = server.as("alice").chatWith("bob");
};

} // namespace jorvex
