/*
 * Delivers each input as a server event to a signed-in client and checks that the open
 * conversation still has unique rows. The session is set up once, with sync running and both lists
 * loaded, and serves up to 500 inputs before being replaced. State therefore carries over, and a
 * finding may depend on the inputs before it.
 */
#include "core/services/presence/UserPresenceNotifier.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/chat/messages/MessageListNotifier.h"
#include "fuzz/Fuzzing.h"
#include "support/live/LiveTest.h"

namespace jorvex {
namespace {

/// Alice with her inbox loaded, a conversation with Bob open and her contacts' presence followed.
class Listener : public LiveTest {
public:
    Listener()
    {
        // Sent before the history loads, so the conversation starts with a known message that
        // inputs can refer to as m1.
        server.as("bob").sendText(chatId_, "first", {{"msg_id", "m1"}});
        startMessageSync();
        userPresenceProvider();
        await(chatListProvider().initialize());
        await(conversation_->history().initialize());
    }

    void hear(QByteArray input)
    {
        // Ids differ from session to session, so inputs name them by placeholders that are filled
        // in before parsing.
        input.replace("$chat", chatId_.toUtf8()).replace("$bob", server.userId("bob").toUtf8());
        const auto frame = QJsonDocument::fromJson(input).object();
        deliver(frame["type"].toString(), frame);
        server.clearLogs();

        QSet<QString> keys;
        for (const auto& row : conversation_->rows())
            keys.insert(row.key);
        promise(keys.size() == conversation_->rows().size(), "no row shows twice");
    }

private:
    void TestBody() override {}

    const QString chatId_ = server.as("bob").chatWith("alice");
    // Must stay below chatId_: members are initialised in declaration order, and this one reads
    // it.
    Lease<MessageListNotifier> conversation_ = messageListProvider(chatId_);
};

} // namespace

/// Server events, over the real socket.
void fuzz(const QByteArray& input)
{
    sessionFor<Listener>(500).hear(input);
}

} // namespace jorvex
