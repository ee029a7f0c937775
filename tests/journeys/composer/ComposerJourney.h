/*
 * Signs Alice in with one conversation open and reads back both sides of it: the client through
 * the composer's context, the server through its stored messages. The open helpers create the chat
 * first, then sign in, then wait until the composer belongs to that chat and has focus, so a test
 * can type at once.
 */
#pragma once

#include "features/chat/context/ConversationContext.h"
#include "support/journey/Journey.h"

#include <QFile>

namespace jorvex {

/// Alice with a conversation open, and what the server has of it.
class ComposerJourney : public Journey {
protected:
    void openPrivateChat()
    {
        chatId = server.as("bob").chatWith("alice");
        server.as("bob").sendText(chatId, "Hello");
        signIn("alice");
        open("Bob", chatId);
    }

    void openGroup(const QString& owner, const QStringList& members)
    {
        chatId = server.as(owner).createGroup("Hikers", members);
        signIn("alice");
        open("Hikers", chatId);
    }

    // Checks the id as well as the composer, since the composer of the previous chat may still be
    // showing. It leaves chatId alone, so after a move to another chat sent() still reads the
    // first one.
    void open(const QString& name, const QString& id)
    {
        openChat(name);
        ASSERT_EVENTUALLY(shows("composer") && context().chatId() == id && context().chat(), true);
        ASSERT_EVENTUALLY(item("composerInput").hasActiveFocus(), true);
    }

    // Looked up afresh on each call, so it follows the open conversation. The composer must be on
    // screen, because the result of find is dereferenced.
    ConversationContext& context() const
    {
        return *find("composer")->property("context").value<ConversationContext*>();
    }
    QString typed() const { return find("composerInput")->property("text").toString(); }

    /// What Alice has sent into the conversation, oldest first.
    QList<devserver::Message> sent()
    {
        QList<devserver::Message> messages;
        for (const auto& message : server.chat(chatId).messages) {
            if (message.senderId == server.userId("alice") && message.type != devserver::messageType::system)
                messages.append(message);
        }
        return messages;
    }

    QStringList sentTexts()
    {
        QStringList texts;
        for (const auto& message : sent())
            texts.append(message.text());
        return texts;
    }

    /// The row of the conversation's message with this text, once the server has it.
    MessageItem row(const QString& text) const
    {
        const auto& rows = context().messages().rows();
        // Searches again at every check instead of keeping an iterator, which would not survive a
        // change to the rows.
        const auto found = [&] { return std::ranges::find(rows, text, &MessageItem::content); };
        if (!waitUntil([&] { return found() != rows.end() && found()->isConfirmed(); }))
            throw std::runtime_error("no such row: " + text.toStdString());
        return *found();
    }

    // Must be set before sent() or sentTexts() is used; tests that build their own chat assign it
    // themselves.
    QString chatId;
};

} // namespace jorvex
