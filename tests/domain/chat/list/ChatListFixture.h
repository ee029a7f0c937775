/*
 * Prepares a client whose chat list is loaded from a test server, for tests that change the server
 * and watch the list. What Bob sends reaches the client once receiveEvents() has run. A refresh
 * can be caught between the making of its answer and its arrival: heldRefresh() starts one, the
 * test makes its changes, and finish() lets the answer through and waits for it.
 */
#pragma once

#include "domain/chat/list/ChatListNotifier.h"
#include "support/live/LiveTest.h"

namespace jorvex {

/// Alice's loaded inbox: the group "Hike" above her chat with Bob, which has one unread message.
class ChatListTest : public LiveTest {
protected:
    ChatListTest()
    {
        withBob = bob.chatWith("alice");
        bob.sendText(withBob, "hello");
        // The second between the two gives the group the later time, which puts it above the chat
        // with Bob.
        Clock::advance(1s);
        hike = bob.createGroup("Hike", {"alice", "carol"});
        receiveEvents();
        await(chats().initialize());
        Clock::advance(1s);

        // Connected only after the load, so alerts raised during the setup are not recorded.
        const auto* alerts = &alertCenterProvider();
        QObject::connect(alerts, &AlertCenter::toneWanted, &context_, [this] { ++tones; });
        QObject::connect(alerts, &AlertCenter::noticeWanted, &context_,
                         [this](const QString& text) { notices << text; });
        QObject::connect(
            alerts, &AlertCenter::bannerWanted, &context_,
            [this](const QString& title, const QString& body) { banners << title + " | " + body; });
    }

    static ChatListNotifier& chats() { return chatListProvider(); }
    static ChatItem row(const QString& chatId)
    {
        // An unknown chat gives an empty ChatItem, so an expected "" or 0 also holds for a row
        // that is gone.
        return chats().find(chatId) ? *chats().find(chatId) : ChatItem();
    }

    static QStringList names()
    {
        QStringList names;
        for (const auto& chat : chats().allChats())
            names.append(chat->name);
        return names;
    }

    /// Bob writes, and the client has heard of it.
    QJsonObject bobSays(const QString& chatId, const QString& text, const QJsonObject& more = {})
    {
        const auto message = bob.sendText(chatId, text, more);
        receiveEvents();
        return message;
    }

    /// Starts a refresh whose answer the server has made, but holds back.
    Task<> heldRefresh()
    {
        server.faults().hold("/chat/list");
        const auto refresh = chats().loader().silentRefresh(true);
        awaitHeld();
        return refresh;
    }

    void finish(const Task<>& held)
    {
        server.faults().release();
        await(held);
    }

    Actor bob = server.as("bob");
    QString withBob;
    QString hike;
    int tones = 0;
    QStringList banners;
    QStringList notices;

private:
    // Declared last and so destroyed first: the connections end before the lists their handlers
    // write to.
    QObject context_;
};

} // namespace jorvex
