/*
 * Runs sends, edits and reads as Alice with encrypted messages, with an EncryptingActor on Bob's
 * side that seals and opens them. The server's setting decides the mode: strict refuses what
 * cannot be encrypted, compatible lets some of it go plain, and plain switches encryption off. A
 * send may need the settings, a registered device key, the chat's link rules and the members'
 * device keys before it goes out, and the tests break these steps one at a time. They then check
 * the recorded requests for what left the client.
 */
#include "ChatServiceFixture.h"

#include "core/secrets/SecretStore.h"
#include "core/services/e2ee/E2EEService.h"
#include "core/services/e2ee/EagerKeyRegistration.h"
#include "core/services/session/AuthService.h"
#include "support/e2ee/EncryptingActor.h"

namespace jorvex {
namespace {

constexpr auto sendCall = "POST /message/send";
constexpr auto keysCall = "GET /message/e2ee/device-keys";
constexpr auto registrationCall = "PUT /user/e2ee/device-key";

class EncryptedMessaging : public ChatServiceFixture {
protected:
    // Strict is the starting point, so a test that allows plain messages has to change the mode
    // itself.
    EncryptedMessaging() { setMode("strict"); }

    // Needs at least one recorded send, as last() must not be called on an empty list.
    QJsonObject lastSent() const { return server.requests(sendCall).last().json(); }
    static void registerKey() { await(e2eeServiceProvider().ensureDeviceKeyRegistered()); }

    // Declared before the quote, which takes its user id from bob while it is being initialised.
    const EncryptingActor bob{server, "bob"};
    const ReplyInfo quote{"m0", bob.id(), "Bob", "secret question"};
};

TEST_F(EncryptedMessaging, InStrictModeTheServerNeverHoldsPlaintext)
{
    // The text, the quote and the mention all contain the word "secret", so one search at the end
    // finds a leak from any of them.
    const auto sent = await(messages().sendMessage({.chatId = chatId,
                                                    .content = {.text = "secret answer"},
                                                    .msgId = "m1",
                                                    .replyTo = quote,
                                                    .mentions = QStringList{"secret-id"}}));
    ASSERT_TRUE(sent.isSuccess()) << sent.message.toStdString();
    EXPECT_EQ(sent.data->content.text, "secret answer");
    EXPECT_EQ(sent.data->replyTo, quote);
    // The quote and the mentions travel inside the sealed part, so neither they nor the content
    // show up as keys.
    EXPECT_THAT(lastSent().keys(), ElementsAre("chat_id", "e2ee", "msg_id", "type"));

    // An edit seals a whole new body, so the quote and mentions are passed along again; Bob finds
    // them in it below.
    ASSERT_TRUE(
        await(messages().editMessage({chatId, "m1", "secret edit", sent.data->replyTo, sent.data->mentions}))
            .isSuccess());
    EXPECT_THAT(bob.bodiesSeen(chatId),
                ElementsAre(SealedBody{{{"text", "secret edit"}}, quote.toJson(), {"secret-id"}}));
    bob.sendText(chatId, "secret reply");
    EXPECT_THAT(historyTexts(), ElementsAre("secret reply", "secret edit"));

    for (const auto& request : server.requests())
        EXPECT_FALSE(request.body.contains("secret")) << request.path.toStdString();
    EXPECT_FALSE(toJsonBytes(devserver::stored::write(server.chat(chatId))).contains("secret"));
    // The trailing space matches the message texts and the quote, but not the id "secret-id".
    EXPECT_THAT(loggedLines().filter("secret "), IsEmpty());
    EXPECT_THROW(server.as("bob").sendText(chatId, "readable"), std::runtime_error);
}

TEST_F(EncryptedMessaging, NamesPrivateUploadsBesideThePayload)
{
    const MediaInfo photo{.url = "/uploads/images/a.jpg", .thumbnail = "https://elsewhere.example/t.jpg"};
    const auto sent = await(
        messages().sendMessage({.chatId = chatId, .content = {.media = photo}, .type = WireType::image}));

    EXPECT_EQ(sent.data.value().content.media, photo);
    // The server cannot read the sealed media, so the upload's path is listed in the open. The
    // thumbnail on another host is left out.
    EXPECT_THAT(Json(lastSent())["media_refs"].strings(), ElementsAre(photo.url));
}

TEST_F(EncryptedMessaging, WhatCannotBeEncryptedGoesPlainOnlyInCompatibleMode)
{
    // Carol has not registered a key, so nothing can be sealed for her.
    const auto withCarol = server.as("alice").chatWith("carol");
    const OutgoingMessage callRecord{.chatId = chatId, .content = {.text = "0:42"}, .type = WireType::call};

    const auto noKey = sendText("hello", withCarol);
    EXPECT_EQ(noKey.code, 460);
    EXPECT_TRUE(noKey.message.contains("have not been upgraded"));
    EXPECT_EQ(await(messages().sendMessage(callRecord)).code, 460);
    // No send has reached the server: the client itself refused both messages with 460.
    EXPECT_EQ(server.requestCount(sendCall), 0);

    setMode("compatible");
    EXPECT_TRUE(sendText("hello", withCarol).isSuccess());
    EXPECT_THAT(server.textsSeenBy("carol"), ElementsAre("hello"));
    EXPECT_TRUE(await(messages().sendMessage(callRecord)).isSuccess());
    EXPECT_TRUE(lastSent().contains("content"));
}

TEST_F(EncryptedMessaging, NeverSendsWhatThisDeviceCouldNotRead)
{
    auto keys = bob.get("/message/e2ee/device-keys?chat_id=" + chatId).data().toObject();
    // Alice is missing from these members, so a message sealed for them could not be opened on her
    // own device.
    keys["members"] = QJsonArray{bob.id()};
    server.faults().answerWith(keysCall, keys);
    EXPECT_TRUE(sendText("a").message.startsWith("Failed to package"));

    server.faults().answerWith(keysCall, QJsonArray());
    EXPECT_TRUE(sendText("b").message.startsWith("No encryption-capable devices"));
    EXPECT_EQ(server.requestCount(sendCall), 0);
}

TEST_F(EncryptedMessaging, QuickSendsAreAllEncrypted)
{
    setMode("compatible");
    // With the clock standing still, the second send falls within the time in which a GET may not
    // be repeated. It must manage without one and not slip into plain text, which this mode would
    // permit.
    Clock::freeze();
    for (const auto* text : {"www.one.example", "www.two.example"}) {
        EXPECT_TRUE(sendText(text).isSuccess());
        EXPECT_TRUE(lastSent().contains("e2ee"));
    }
    EXPECT_THAT(bob.textsSeen(chatId), ElementsAre("www.one.example", "www.two.example"));
}

TEST_F(EncryptedMessaging, AnOutageIsWorthAnotherTryAndNoReasonToSendPlain)
{
    setMode("compatible");
    // Listed in the order a send reaches them. The registration has to fail before a send gets
    // past it, since a registered key is not registered again. The link in the text is what brings
    // in the chat lookup.
    const std::pair<const char*, int> outages[] = {{"/app/settings", 500},
                                                   {registrationCall, 503},
                                                   {"GET /chat/*", 502},
                                                   {keysCall, 429},
                                                   {sendCall, 408}};
    for (const auto& [endpoint, status] : outages) {
        server.faults().failWith(endpoint, status);
        // Compatible mode allows plain messages, but an outage does not show that encryption is
        // impossible, so the send fails and can be tried again.
        EXPECT_EQ(sendText("www.a.example").code, -1) << endpoint;
        EXPECT_THAT(bob.textsSeen(chatId), IsEmpty()) << endpoint;
    }

    server.expireTokens();
    server.faults().failWith("/auth/refresh", 503);
    EXPECT_EQ(sendText("www.a.example").code, -1);

    // Once the mode has been learned, it holds while the settings are out of reach.
    server.faults().failWith("/app/settings", 500);
    EXPECT_TRUE(sendText("www.a.example").isSuccess());
    EXPECT_TRUE(lastSent().contains("e2ee"));
}

TEST_F(EncryptedMessaging, FollowsAChangeOfModeOnce)
{
    // Gives the client an outdated mode for a number of requests, while the server goes on
    // enforcing the real one.
    const auto staleSettings = [&](const char* mode, int times) {
        server.faults().answerWith("/app/settings", QJsonObject{{"message_crypto_mode", mode}}, times);
    };
    // The client believes in plain mode once, but the server is strict. The send succeeds because
    // the client reads the setting again and then encrypts.
    staleSettings("plain", 1);
    const auto sent = sendText("a");
    ASSERT_TRUE(sent.isSuccess());
    staleSettings("plain", 1);
    EXPECT_TRUE(await(messages().editMessage({chatId, sent.data->msgId, "b"})).isSuccess());
    EXPECT_THAT(bob.textsSeen(chatId), ElementsAre("b"));

    setMode("plain");
    // The stale answer outlasts the retry, so the second attempt is refused as well.
    staleSettings("strict", 5);
    server.clearLogs();
    EXPECT_EQ(sendText("c").message, "Message encryption is currently disabled in system settings.");
    // One send and one repeat, then the client gives up instead of looping. The log was cleared
    // above so that earlier sends do not count.
    EXPECT_EQ(server.requestCount(sendCall), 2);
}

TEST_F(EncryptedMessaging, UpholdsAGroupsBanOnLinks)
{
    const auto group = bob.createGroup("Hike", {"alice"});
    // The server cannot see links in sealed text, so the client has to enforce the ban.
    server.chat(group).canSendLinks = false;
    const auto harmless = sendText("no link", group);

    EXPECT_EQ(sendText("see www.a.example", group).message, "Members cannot send links in this group.");
    // Edits are checked too, or a link could be added to a harmless message later.
    EXPECT_EQ(await(messages().editMessage({group, harmless.data.value().msgId, "http://a"})).code, 460);

    // As an admin Alice may send links, but the client has to learn that from the chat. When the
    // lookup fails it refuses, and the next try goes through.
    server.chat(group).member(server.userId("alice")).role = devserver::Role::admin;
    server.faults().failWith("GET /chat/*", 404);
    EXPECT_EQ(sendText("www.a.example", group).message,
              "Unable to verify link permissions. Please try again.");
    EXPECT_TRUE(sendText("www.a.example", group).isSuccess());
    EXPECT_THAT(bob.textsSeen(group), ElementsAre("no link", "www.a.example"));
}

TEST_F(EncryptedMessaging, ASendNeverLeavesUnderAnotherAccountsToken)
{
    server.faults().hold(keysCall);
    const auto sending = messages().sendMessage({.chatId = chatId, .content = {.text = "from Alice"}});
    // The send must be caught waiting for the device keys before the token changes; otherwise it
    // might run under Bob's token from the start.
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    apiClientProvider().setToken(bob.token());
    server.faults().release();

    EXPECT_EQ(await(sending).code, -1);
    // The send was begun for Alice, so it ends here instead of posting her message as Bob.
    EXPECT_EQ(server.requestCount(sendCall), 0);
}

TEST_F(EncryptedMessaging, UnreadableMessagesBecomePlaceholders)
{
    // Alice has no registered key yet, so this message is not sealed for her, and registering
    // afterwards does not make it readable.
    bob.send(chatId, 2, {.content = {{"text", "before this device had a key"}}, .replyTo = quote.toJson()});
    registerKey();
    // This one can be opened, but its text is a number, so the body is rejected.
    bob.send(chatId, 1, {.content = {{"text", 5}}});
    auto truncated = bob.seal(chatId, {.content = {{"text", "cut"}}});
    // Cutting the ciphertext short makes decryption fail.
    truncated["ciphertext"] = truncated["ciphertext"].toString().left(22);
    bob.send(chatId, 6, {}, {{"e2ee", truncated}});
    bob.sendText(chatId, "intact");

    // Newest first. Each placeholder follows the message's type, and the intact message is
    // unaffected by its neighbours.
    EXPECT_THAT(historyTexts(),
                ElementsAre("intact", "[Encrypted location]", "[Encrypted message]", "[Encrypted photo]"));

    // The readable text beside the e2ee part must not be shown as if it had been decrypted. Type
    // 5.0 still picks the file placeholder, after which the message counts as text and loses its
    // reply.
    const auto smuggled = await(messages().parseIncomingMessage(
        Json::parse(R"({"type":5.0,"e2ee":{"envelopes":1},"content":{"text":"x"},"reply_to":{}})")));
    EXPECT_EQ(smuggled.content.text, "[Encrypted file]");
    EXPECT_EQ(smuggled.type, WireType::text);
    EXPECT_TRUE(smuggled.isPlaceholder);
    EXPECT_FALSE(smuggled.replyTo);
}

TEST_F(EncryptedMessaging, TwoAccountsOnOneComputerReadTheSameMessage)
{
    const auto group = bob.createGroup("Family", {"alice", "carol"});
    // Both keys must be registered before Bob writes, and the second account must not displace the
    // first one's key.
    for (const auto* user : {"alice", "carol"}) {
        actAs(user);
        registerKey();
    }
    const auto message = bob.sendText(group, "dinner");
    for (const auto* user : {"alice", "carol"}) {
        actAs(user);
        EXPECT_EQ(await(messages().parseIncomingMessage(message)).content.text, "dinner") << user;
    }
}

TEST_F(EncryptedMessaging, AKeyIsRegisteredOnceAndAgainWhenItOrTheDeviceChanges)
{
    const auto entry = [&](const char* prefix) { return prefix + server.userId("alice"); };
    const auto registeredKeys = [&] {
        QStringList keys;
        for (const auto& request : server.requests(registrationCall))
            keys.append(request.text("public_key"));
        return keys;
    };

    // Started without waiting, so that it overlaps the next call; the two must share one
    // registration.
    const auto concurrent = e2eeServiceProvider().ensureDeviceKeyRegistered();
    registerKey();
    await(concurrent);
    // A new container has to find the key in the secret store rather than in memory, and so does
    // not register again.
    restartContainer();
    actAs("alice");
    registerKey();
    const auto first = await(secretStoreProvider().read(entry("e2ee_public_key_"))).value();
    EXPECT_THAT(registeredKeys(), ElementsAre(first));

    await(secretStoreProvider().write(entry("e2ee_registered_device_"), "another device"));
    registerKey();
    await(secretStoreProvider().remove(entry("e2ee_private_key_")));
    registerKey();
    // A different device id sends the same key once more, while a lost private key leads to a new
    // pair.
    EXPECT_THAT(registeredKeys(), ElementsAre(first, first, Ne(first)));
    bob.sendText(chatId, "for the new key");
    EXPECT_THAT(historyTexts(), ElementsAre("for the new key"));
}

// Starts without a token, because the registration under test has to be set off by a real sign-in.
class EagerRegistration : public ServerTest {};

TEST_F(EagerRegistration, FollowsASignInUnlessTheModeIsPlain)
{
    // Created before the sign-in, so that it is there to notice it.
    eagerKeyRegistrationProvider();
    ASSERT_TRUE(await(authServiceProvider().login({"alice", server.password()})).isSuccess());
    // Waiting for this line makes the zero below meaningful; checked at once, it might just be too
    // early.
    EXPECT_EVENTUALLY(loggedLines(), Contains("[Auth] Skip eager E2EE registration in plain mode"));
    EXPECT_EQ(server.requestCount(registrationCall), 0);

    server.setSetting("message_crypto_mode", "compatible");
    // The new mode has to be known to the client before Bob signs in.
    await(systemSettingsServiceProvider().getSettings(true));
    ASSERT_TRUE(await(authServiceProvider().login({"bob", server.password()})).isSuccess());
    EXPECT_EVENTUALLY(server.requestCount(registrationCall), 1);
}

} // namespace
} // namespace jorvex
