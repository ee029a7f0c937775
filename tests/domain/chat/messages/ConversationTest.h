/*
 * Sets up a chat between two users on a test server, seen from Alice's device. Bob and the chat
 * are created first, then the session is wired, Alice signs in and message sync starts, so events
 * can reach her store before a list exists. A test acts as Bob or pushes raw events, waits with
 * awaitEvents(), and compares shown(), the rows of the open list, with stored(), the records in
 * the repository. Whatever reads the list needs open(), or a lease set by hand, first.
 */
#pragma once

#include "core/services/socket/WebSocketService.h"
#include "core/services/storage/Repositories.h"
#include "core/services/wiring/SessionWiring.h"
#include "domain/chat/messages/MessageListNotifier.h"
#include "support/server/ServerTest.h"

namespace jorvex {

/// Alice, signed in, with a conversation with Bob that is closed until open().
class ConversationTest : public ServerTest {
protected:
    using Outcome = SendResult::Outcome;

    ConversationTest()
    {
        sessionWiringProvider();
        signIn("alice", true);
        startMessageSync();
    }

    void open()
    {
        list = messageListProvider(chatId);
        await(list->history().initialize());
    }

    /// Returns once every event pushed so far has been applied.
    void awaitEvents()
    {
        const QObject context;
        bool arrived = false;
        // Events on the socket are handled in order, so once the marker arrives, those pushed
        // before it have been handled too.
        webSocketServiceProvider().registerHandler("marker", &context, [&](const Json&) { arrived = true; });
        server.push("alice", "marker");
        ASSERT_EVENTUALLY(arrived, true);
        settle();
    }

    void push(const QString& type, QJsonObject fields)
    {
        fields["chat_id"] = chatId;
        server.push("alice", type, fields);
    }

    /// Returns the message's id.
    QString bobSays(const QString& text, const QJsonObject& more = {})
    {
        return bob.sendText(chatId, text, more)["msg_id"].toString();
    }

    void bobDoes(const QString& action, const QString& id, QJsonObject fields = {})
    {
        fields["chat_id"] = chatId;
        fields["msg_id"] = id;
        ASSERT_EQ(bob.post("/message/" + action, fields).code(), 0);
    }

    void holdAnswerOf(const QString& pattern, const std::function<void()>& start)
    {
        server.faults().hold(pattern);
        start();
        ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    }

    QStringList shown() const { return contentsOf(list->rows()); }
    QList<MessageModel> records() const { return await(messageRepositoryProvider().recent(chatId)); }
    QStringList stored() const { return contentsOf(records()); }
    const MessageItem& newest() const { return list->rows().first(); }

    template <class Row>
    static QStringList contentsOf(const QList<Row>& rows)
    {
        QStringList contents;
        for (const auto& row : rows)
            contents.append(row.content);
        return contents;
    }

    const Actor bob = server.as("bob");
    // Built from bob, so it must stay declared after it.
    const QString chatId = bob.chatWith("alice");
    Lease<MessageListNotifier> list;
};

} // namespace jorvex
