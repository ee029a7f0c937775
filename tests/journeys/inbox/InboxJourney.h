/*
 * Gives the inbox tests a common start: the server knows Alice's friends and their messages before
 * the test body runs, and openInbox() then signs her in. The helpers read the visible rows and
 * badges, work the menus, and reach into the server's record of her chats.
 */
#pragma once

#include "domain/chat/list/ChatListNotifier.h"
#include "support/journey/Journey.h"
#include "tools/devserver/model/Contacts.h"

namespace jorvex {

/// Alice, whose friends Bob and Carol have each written to her once, Carol last.
class InboxJourney : public Journey {
protected:
    InboxJourney()
    {
        for (const auto* name : {"bob", "carol"})
            server.backend().state<devserver::Contacts>().befriend(server.userId("alice"),
                                                                   server.userId(name));
        bob.sendText(bobChat, "From Bob");
        // The clock is moved by hand so that the two messages differ in time, which puts Carol
        // above Bob.
        Clock::advance(2s);
        carol.sendText(carolChat, "From Carol");
        Clock::advance(2s);
    }

    void openInbox()
    {
        signIn("alice");
        item("inbox > Bob");
        // Until the socket is connected, a message sent by a test might not reach the client as an
        // event.
        ASSERT_EVENTUALLY(server.socketCount("alice"), 1);
    }

    /// The names in the rows that are showing, from the top.
    QStringList rowNames() const
    {
        auto names = findAll("inbox > chatName");
        // Sorted by position in the scene, so the result does not depend on the order in which
        // items are found.
        std::ranges::sort(names, {}, [](const QQuickItem* name) { return name->mapToScene({}).y(); });
        QStringList texts;
        for (const auto* name : names)
            texts << name->property("name").toString();
        return texts;
    }

    // A missing badge counts as 0, so a test that cares about the difference must also ask
    // shows().
    int countIn(const QString& badge) const
    {
        const auto* found = find(badge);
        return found ? found->property("count").toInt() : 0;
    }

    void chooseForRow(const QString& name, const QString& entry) const
    {
        rightClick("inbox > " + name);
        click("ContextMenu > " + entry);
    }

    void chooseFromCreateMenu(const QStringList& entries) const
    {
        click("createMenu");
        for (const auto& entry : entries)
            click("QuickActionsMenu > " + entry);
    }

    // Returns a reference into the server's model: tests can read Alice's flags through it and
    // also set them.
    devserver::Member& aliceIn(const QString& chatId)
    {
        return server.chat(chatId).member(server.userId("alice"));
    }
    static DesktopSelection& selection() { return desktopSelectionProvider(); }
    static QString openChatId() { return selection().chat().conversationId; }

    // The order matters: members are initialised as declared, and the two chats below are made
    // through these actors. All four are ready when the constructor's body runs.
    Actor bob = server.as("bob");
    Actor carol = server.as("carol");
    const QString bobChat = bob.chatWith("alice");
    const QString carolChat = carol.chatWith("alice");
};

} // namespace jorvex
