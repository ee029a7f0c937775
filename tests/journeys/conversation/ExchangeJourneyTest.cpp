#include "domain/chat/list/ChatListNotifier.h"
#include "support/e2ee/EncryptingActor.h"
#include "support/journey/Journey.h"

namespace jorvex {
namespace {

class Exchange : public Journey, public WithParamInterface<const char*> {};

TEST_P(Exchange, AliceAndBobWriteWithTypingAndReadMarks)
{
    const bool isStrict = QString(GetParam()) == "strict";
    server.setSetting("message_crypto_mode", GetParam());
    const EncryptingActor bob(server, "bob");
    const auto chatId = bob.chatWith("alice");
    signIn("alice");
    if (isStrict)
        ASSERT_EVENTUALLY(server.requestCount("PUT /user/e2ee/device-key"), Gt(0));
    bob.sendText(chatId, "Are you up?");
    openChat("Bob");
    item("ChatDetailPage > Are you up?");
    EXPECT_EVENTUALLY(server.chat(chatId).member(server.userId("alice")).readSeq, 1);

    type("Just about");
    EXPECT_EVENTUALLY(server.eventsFor("bob", "typing"), Not(IsEmpty()));
    press(Qt::Key_Return);
    ASSERT_EVENTUALLY(bob.textsSeen(chatId), ElementsAre("Are you up?", "Just about"));
    EXPECT_EQ(server.chat(chatId).messages.back().text().isEmpty(), isStrict);

    item("status-sent");
    accepted(bob.post("/message/read", {{"chat_id", chatId}, {"msg_seq", 2}}));
    item("status-read");

    bob.sendFrame("typing", {{"chat_id", chatId}, {"action", "start"}});
    item("topBar > typing...");
    screenshots(QString("exchange-") + GetParam());
    bob.sendText(chatId, "Coffee in ten");
    item("ChatDetailPage > Coffee in ten");
    waitUntilGone("topBar > typing...");
    EXPECT_EQ(chatListProvider().find(chatId)->unreadCount, 0);

    restartClient();
    openChat("Bob");
    for (const auto* text : {"Are you up?", "Just about", "Coffee in ten"})
        item(QString("ChatDetailPage > ") + text);
}

INSTANTIATE_TEST_SUITE_P(Modes, Exchange, Values("plain", "strict"),
                         [](const auto& mode) { return std::string(mode.param); });

using SidePanel = Journey;

TEST_F(SidePanel, TheDraftAndThePlaceSurviveItAndALeftChatCountsAsUnreadAgain)
{
    const auto bob = server.as("bob");
    const auto chatId = bob.createGroup("Hikers", {"alice"});
    for (int number = 1; number <= 60; ++number)
        bob.sendText(chatId, QString("Line %1").arg(number));
    signIn("alice");
    openChat("Hikers");
    item("ChatDetailPage > Line 60");
    type("Half a thought");

    // Choosing the same hit again scrolls to it again.
    auto hit = desktopSelectionProvider().chat();
    const auto& chosen = server.chat(chatId).messages.at(20);
    hit.focusMessageId = chosen.msgId;
    const QString row = "message-" + chosen.msgId;
    const QString line = "ChatDetailPage > " + chosen.text();
    desktopSelectionProvider().openChat(hit);
    wheel(line, -12);
    waitUntilGone(line);
    desktopSelectionProvider().openChat(hit);
    // The row glides to the middle; on a slow machine it can stand still between two frames on the way.
    EXPECT_EVENTUALLY(rectOf(row).center().y(), DoubleNear(rectOf("messageList").center().y(), 1));
    const auto place = rectOf(line);

    click("chatTitle");
    ASSERT_EVENTUALLY(desktopSelectionProvider().panel().panelType, DesktopPanelType::group);
    screenshot("side-panel");
    desktopSelectionProvider().closeCurrent();
    EXPECT_EVENTUALLY(rectOf(line), place);
    EXPECT_EQ(textOf("composerInput"), "Half a thought");

    desktopSelectionProvider().closeCurrent();
    waitUntilGone("ChatDetailPage");
    bob.sendText(chatId, "Anyone?");
    EXPECT_EVENTUALLY(chatListProvider().find(chatId)->unreadCount, 1);
}

class Requests : public Journey {
protected:
    /// Lets the GET throttle's window pass on the Clock once the work under way has ended: whatever asks
    /// again within it has asked by then.
    void throttleWindowPasses()
    {
        whileTimeFlies([] { return false; }, 100ms, 300ms);
    }

    /// Moves the Clock while nothing is under way until each of these has gone out, lets the throttle's
    /// window pass, and tells which went out other than once.
    QStringList awaitEachOnce(const QStringList& requests)
    {
        const auto sent = [&](const QString& request) { return server.requestCount(request) > 0; };
        if (!whileTimeFlies([&] { return std::ranges::all_of(requests, sent); }, 100ms, 2s))
            return {"not all sent"};
        throttleWindowPasses();
        QStringList others;
        for (const auto& request : requests) {
            if (const auto count = server.requestCount(request); count != 1)
                others.append(QString("%1 x%2").arg(request).arg(count));
        }
        return others;
    }

    /// The GETs that went out more than once, with their queries.
    QStringList repeatedGets() const
    {
        QMap<QString, int> counts;
        for (const auto& request : server.requests("GET *"))
            ++counts[request.path + '?' + request.queryString];
        QStringList repeated;
        for (const auto& [get, count] : counts.asKeyValueRange()) {
            if (count > 1)
                repeated.append(QString("%1 x%2").arg(get).arg(count));
        }
        return repeated;
    }

    /// What each holder of the account loads when it starts and again when the socket comes back.
    const QStringList summaries = {"GET /chat/file-assistant/summary", "GET /chat/self-chat/summary",
                                   "GET /user-settings/bulletins", "GET /contact/requests"};
};

TEST_F(Requests, SigningInOpeningAChatOrReconnectingAsksForEachThingOnce)
{
    const auto chatId = server.as("bob").chatWith("alice");
    server.as("bob").sendText(chatId, "Hello");
    signIn("alice");
    item("inbox > Bob");
    // The socket's first connect joins the loads that the account's start began.
    ASSERT_EVENTUALLY(webSocketServiceProvider().isConnected(), true);
    EXPECT_THAT(awaitEachOnce(summaries + QStringList{"GET /contact/list"}), IsEmpty());
    // The settings are read on the sign-in page, and again for the account.
    EXPECT_THAT(repeatedGets(), ElementsAre("/api/v1/app/settings? x2"));

    server.clearLogs();
    openChat("Bob");
    item("ChatDetailPage > Hello");
    EXPECT_THAT(awaitEachOnce({"GET /message/list", "GET /chat/" + chatId}), IsEmpty());
    EXPECT_THAT(repeatedGets(), IsEmpty());

    // Events may have gone by untold while the socket was away.
    server.clearLogs();
    server.cutSockets();
    ASSERT_EVENTUALLY(server.socketCount("alice"), 1);
    EXPECT_THAT(awaitEachOnce(summaries + QStringList{"GET /chat/list"}), IsEmpty());
    EXPECT_THAT(repeatedGets(), IsEmpty());
}

} // namespace
} // namespace jorvex
