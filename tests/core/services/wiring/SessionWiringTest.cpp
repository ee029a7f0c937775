/*
 * Runs the connected services of a session against a test server and checks what passes between
 * them: queued texts go out, the end of a session keeps or wipes the stored data, and a full disk
 * reaches the snack bar. Asking for sessionWiringProvider() sets the wiring up, so start() has to
 * be called again after each restart of the container. Trouble is made through the server's
 * faults, and results are read from bob's side, the server's log, the queue or the stored message.
 * Time moves by Clock, so delays are stepped through and not waited for.
 */
#include "core/services/wiring/SessionWiring.h"
#include "core/network/Connectivity.h"
#include "core/router/AppSnackBar.h"
#include "core/services/outbox/OfflineMessageQueue.h"
#include "core/services/socket/WebSocketService.h"
#include "core/services/storage/DatabaseService.h"
#include "core/services/storage/MediaDiskCache.h"
#include "core/services/storage/Repositories.h"
#include "core/services/wiring/QueuedMessageSender.h"
#include "core/utils/Text.h"
#include "support/e2ee/EncryptingActor.h"
#include "support/server/Retries.h"
#include "support/server/ServerTest.h"

namespace jorvex {
namespace {

using enum OfflineMessageSendResult;
using devserver::Response;

// Names the request in the server's log and in its faults alike, so one spelling serves for
// counting and for disturbing it.
constexpr auto sending = "POST /message/send";

/// Alice is signed in, with a private chat with Bob, and the server insists on encryption.
class Wiring : public ServerTest {
protected:
    Wiring()
    {
        // Set before the session begins, so that alice's client meets the strict mode from its
        // first request.
        server.setSetting("message_crypto_mode", "strict");
        start();
        // The second argument lets the session return by itself after a restart. Tests that sign
        // in again without it get a session that ends with the container.
        signIn("alice", true);
    }

    static void start()
    {
        // Called for its effect alone; the result is not needed.
        sessionWiringProvider();
        Clock::advance(500ms);
    }

    static OfflineMessageQueue& queue() { return offlineMessageQueueProvider(); }

    OfflineMessage text(const QString& content) const
    {
        return {.id = newUuid(), .chatId = chatId, .content = content};
    }

    /// Stores and queues a message, as a conversation does.
    QString write(const OfflineMessage& message) const
    {
        // The record goes in first, because the queue's outcome is written to the stored message
        // with the same id.
        messageRepositoryProvider().putAll(
            {{.id = message.id, .chatId = chatId, .content = message.content}});
        queue().enqueue(message);
        return message.id;
    }

    static std::optional<MessageModel> stored(const QString& id)
    {
        return await(messageRepositoryProvider().find(id));
    }

    /// Queues a text whose sending finds that the session is over.
    QString expireWithATextQueued()
    {
        // The session is revoked before the text is queued, so it is the sending that discovers
        // the expiry. The returned id lets a test ask what became of the text.
        server.revokeSessions("alice");
        const auto id = write(text("from alice"));
        EXPECT_EVENTUALLY(authServiceProvider().status(), AuthStatus::unauthenticated);
        return id;
    }

    // chatId is got through bob, so bob has to be declared first. Both exist before the
    // constructor's body runs, and so the chat is there when alice signs in.
    const EncryptingActor bob{server, "bob"};
    const QString chatId = bob.chatWith("alice");
};

TEST_F(Wiring, TextsQueuedOfflineSurviveARestartAndArriveOnceInOrderAndEncrypted)
{
    // Keeps all three texts in the queue, so the restart finds them unsent.
    connectivityProvider().setOnline(false);
    auto reply = text("secret two");
    reply.replyTo = {"earlier", "Bob", "secret quote"};
    reply.mentions = {bob.id()};
    reply.burnAfterRead = true;
    reply.burnAfterSeconds = 30;
    write(text("secret one"));
    write(reply);
    const auto last = write(text("secret three"));

    restartContainer();
    start();
    ASSERT_EVENTUALLY(server.requestCount(sending), 3);
    // A counted request may still be waiting for its answer. Once the last text has left the
    // queue, the sending is over.
    ASSERT_EVENTUALLY(queue().contains(last), false);

    ASSERT_THAT(bob.textsSeen(chatId), ElementsAre("secret one", "secret two", "secret three"));
    const auto body = bob.bodiesSeen(chatId).at(1);
    EXPECT_EQ(body.replyTo.value()["content"].toString(), "secret quote");
    EXPECT_THAT(body.mentions, ElementsAre(bob.id()));
    // The burn settings travel outside the encrypted body, where the server can read them, while
    // the quote and the mentions were read from bob's decrypted copy.
    const auto sent = Json::parse(server.requests(sending).at(1).body);
    EXPECT_TRUE(sent["burn_after_read"].isTrue());
    EXPECT_EQ(sent["burn_after_seconds"].tryInteger(), 30);

    // The body, the payload and its envelopes, and the device's key each go out in their own order.
    const auto keys = writtenKeys(server.requests(sending).at(1).body);
    EXPECT_THAT(keys.mid(0, 12), ElementsAre("chat_id", "type", "msg_id", "burn_after_read",
                                             "burn_after_seconds", "e2ee", "e2ee/version", "e2ee/algo",
                                             "e2ee/ciphertext", "e2ee/iv", "e2ee/mac", "e2ee/envelopes"));
    // The four keys after the first twelve belong to an entry of the envelopes and follow an order
    // of their own.
    EXPECT_THAT(keys.mid(12, 4), ElementsAre("e2ee/envelopes/user_id", "e2ee/envelopes/device_id",
                                             "e2ee/envelopes/algo", "e2ee/envelopes/encrypted_key"));
    ASSERT_THAT(server.requests("PUT /user/e2ee/device-key"), Not(IsEmpty()));
    EXPECT_THAT(writtenKeys(server.requests("PUT /user/e2ee/device-key").last().body),
                ElementsAre("public_key", "algo"));
    for (const auto& request : server.requests())
        EXPECT_FALSE(request.body.contains("secret "));
}

TEST_F(Wiring, ATextWhoseAnswerWasLostIsSentAgainOnReconnectAndArrivesOnce)
{
    // The server takes the message and only its answer is lost, so the client cannot know that it
    // arrived.
    server.faults().dropAnswer(sending, devserver::Faults::always);
    const auto id = write(text("once"));
    ASSERT_TRUE(passTimeUntil([&] { return !loggedLines().filter("Retry 1/3: " + id).isEmpty(); }, 20ms));

    server.faults().clear();
    server.cutSockets();
    ASSERT_TRUE(passTimeUntil([&] { return !queue().contains(id); }, 20ms));
    // The text was sent more than once under one id, and bob must still see it once.
    EXPECT_THAT(bob.textsSeen(chatId), ElementsAre("once"));
    EXPECT_NE(stored(id)->status, MsgStatus::failed);
}

TEST_F(Wiring, OnlyARefusalIsFinal)
{
    const std::pair<Response, OfflineMessageSendResult> cases[] = {
        {Response::envelope(0, "no data"), retry},
        {Response::raw(502, "Bad Gateway"), retry},
        {Response::envelope(403, "muted"), permanentFailure},
    };
    for (const auto& [answer, result] : cases) {
        server.faults().answerWith(sending, answer, devserver::Faults::always);
        EXPECT_EQ(await(sendQueuedMessage(text("hello"))).result, result);
        server.faults().clear();
    }

    server.clearLogs();
    const auto blank = write(text("  "));
    EXPECT_EVENTUALLY(stored(blank)->status, MsgStatus::failed);
    // The blank text fails without a request. The log was cleared first, as the cases above had
    // left theirs in it.
    EXPECT_EQ(server.requestCount(sending), 0);
}

TEST_F(Wiring, AfterAnExpiryTheOwnerFindsEverythingAndTheTextGoesOut)
{
    const auto id = expireWithATextQueued();
    signIn("alice");
    EXPECT_TRUE(stored(id));
    EXPECT_EVENTUALLY(bob.textsSeen(chatId), ElementsAre("from alice"));
}

TEST_F(Wiring, AfterAnExpiryAnotherUserFindsNothingAndSendsNothing)
{
    await(mediaDiskCacheProvider().putBytes("/uploads/a.png", "picture"));
    const auto id = expireWithATextQueued();
    server.clearLogs();
    signIn("bob");
    // Gives the queue its chance to send, so the count of zero below means that nothing was left
    // to go out.
    await(queue().flush());

    EXPECT_FALSE(stored(id) || queue().contains(id));
    EXPECT_EQ(await(mediaDiskCacheProvider().totalSize()), 0);
    EXPECT_EQ(server.requestCount(sending), 0);
}

TEST_F(Wiring, CachedMediaOutlastsARestartOnlyWithAutomaticSignIn)
{
    const auto restartWithAPicture = [this] {
        await(mediaDiskCacheProvider().putBytes("/uploads/a.png", "picture"));
        restartContainer();
        start();
    };
    restartWithAPicture();
    EXPECT_EVENTUALLY(authServiceProvider().status(), AuthStatus::authenticated);
    EXPECT_GT(await(mediaDiskCacheProvider().totalSize()), 0);

    // This sign-in does not ask to be remembered, so the restart ends the session and the cached
    // picture has to go with it.
    signIn("alice");
    restartWithAPicture();
    EXPECT_EVENTUALLY(await(mediaDiskCacheProvider().totalSize()), 0);
    EXPECT_EQ(authServiceProvider().status(), AuthStatus::unauthenticated);
}

TEST_F(Wiring, AForcedLogoutOfThisDeviceWipesTheAccount)
{
    // Without an answer the text stays queued, and the logout finds something to wipe.
    server.faults().hold(sending);
    const auto id = write(text("unconfirmed"));
    const auto thisDevice = deviceServiceProvider().getDeviceId();
    // None of these may sign the device out: a list that names another device, a bare string
    // instead of a list, and null.
    for (const auto& others : {QJsonValue(QJsonArray{"other"}), QJsonValue(thisDevice), QJsonValue()})
        server.push("alice", "force_logout", {{"device_ids", others}});
    server.push("alice", "force_logout", {{"device_ids", QJsonArray{"other", thisDevice}}});
    ASSERT_EVENTUALLY(authServiceProvider().status(), AuthStatus::unauthenticated);
    EXPECT_THAT(loggedLines().filter("Force logout"),
                ElementsAre(_, "[App] Force logout triggered for this device"));

    // Held once more, as a text that had wrongly survived could otherwise be sent and leave the
    // queue before it is looked for.
    server.faults().hold(sending);
    signIn("alice");
    EXPECT_FALSE(stored(id) || queue().contains(id));
}

TEST_F(Wiring, ADemandForAPhoneNumberReloadsTheSettings)
{
    // Lets the first load finish, so the new value can only come from a reload.
    await(systemSettingsProvider().ready());
    server.setSetting("message_crypto_mode", "plain");
    Clock::advance(1s);
    emit apiClientProvider().phoneBindRequired();
    EXPECT_EVENTUALLY(systemSettingsProvider().value().messageCryptoMode, MessageCryptoMode::plain);
}

TEST_F(Wiring, AFullDiskIsToldAtMostOnceAMinuteWhicheverWriteMetIt)
{
    const auto toldAfter = [](const std::function<void()>& failedWrite) {
        // Takes away an earlier notice, so that a text found afterwards belongs to this write.
        appSnackBarProvider().hide();
        failedWrite();
        settle();
        return appSnackBarProvider().text().startsWith("The disk is full");
    };
    const auto preferences = [] { emit preferencesProvider().diskFull(); };
    const auto store = [] { emit databaseServiceProvider().diskFull(); };
    EXPECT_TRUE(toldAfter(preferences));
    // The limit is shared: a notice caused by the preferences also silences the store.
    EXPECT_FALSE(toldAfter(store));
    Clock::advance(59s);
    // A failure at 59 seconds stays silent and does not start the minute anew, so the next one at
    // 60 seconds is told.
    EXPECT_FALSE(toldAfter(preferences));
    Clock::advance(1s);
    EXPECT_TRUE(toldAfter(store));
}

} // namespace
} // namespace jorvex
