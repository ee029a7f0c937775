/*
 * Feeds events to the chat list and checks the resulting order, previews, unread counts, tones,
 * banners and notices. Some events start as real actions by Bob or Alice on the fixture's server
 * and arrive through receiveEvents; others are passed straight to deliver, which allows payloads
 * with missing fields, wrong types or an odd order. The steps within a test build on one another,
 * since they share the same rows. The message number keeps a repeat from counting twice, while the
 * active chat, app state, switches and mute decide whether a message alerts.
 */
#include "ChatListFixture.h"
#include "core/i18n/LanguageNotifier.h"

namespace jorvex {
namespace {

TEST_F(ChatListTest, OnlyOthersMessagesInOtherChatsCountAsUnread)
{
    server.as("alice").sendText(withBob, "from my phone");
    receiveEvents();
    EXPECT_THAT(names(), ElementsAre("Bob", "Hike"));
    EXPECT_EQ(tones, 0);
    // The user's own message may or may not have cleared the starting count, so later checks
    // compare with this value.
    const int unread = row(withBob).unreadCount;
    EXPECT_LE(unread, 1);

    chats().alerts().setActiveChatId(withBob);
    // Clearing a chat that is not the active one must do nothing; otherwise the next message would
    // count as unread.
    chats().alerts().clearActiveChatId(hike);
    bobSays(withBob, "on screen");
    EXPECT_EQ(row(withBob).unreadCount, unread);
    chats().alerts().clearActiveChatId(withBob);
    bobSays(withBob, "off screen");
    EXPECT_EQ(row(withBob).unreadCount, unread + 1);
    deliver("read_sync", {{"chat_id", withBob}});
    EXPECT_EQ(row(withBob).unreadCount, 0);
}

TEST_F(ChatListTest, AlertsFollowTheScreenTheSwitchesAndTheMute)
{
    chats().alerts().setActiveChatId(hike);
    bobSays(hike, "watched");
    // Hike is still the active chat, but with the app inactive its messages raise a banner again.
    appLifecycleProvider().setState(AppLifecycleState::inactive);
    bobSays(hike, "away");
    bobSays(withBob, "secret", {{"burn_after_read", true}, {"burn_after_seconds", 10}});
    // Turning messageNotification off stops the banner for Bob's private chat, not the one for the
    // group; without a preview the group's text becomes a general sentence.
    alertCenterProvider().setSwitches({.messageNotification = false, .showPreview = false});
    bobSays(hike, "discreet");
    bobSays(withBob, "switched off");
    await(chats().actions().toggleMute(hike));
    bobSays(hike, "muted");

    // Six messages give four tones but three banners, so a tone does not imply a banner.
    EXPECT_EQ(tones, 4);
    EXPECT_THAT(banners, ElementsAre("Hike | Bob: away", "Bob | [Burn after reading]",
                                     "Hike | You received a new group message"));
}

TEST_F(ChatListTest, AGroupsSystemLineNamesItsActorOnce)
{
    // Loaded from the server, and then live.
    EXPECT_EQ(row(hike).lastMessage, "Bob created the group");
    // The line already contains "Bob"; a sender as well would name him twice.
    EXPECT_EQ(row(hike).lastMessageSender, "");

    const auto trip = bob.createGroup("Trip", {"alice"});
    receiveEvents();
    EXPECT_EQ(row(trip).lastMessage, "Bob created the group");
    EXPECT_EQ(row(trip).lastMessageSender, "");

    bobSays(trip, "hi");
    EXPECT_EQ(row(trip).lastMessageSender, "Bob");
}

TEST_F(ChatListTest, ASystemLineFollowsTheLanguageAndTheUsersOwnTextStaysAsWritten)
{
    const auto trip = bob.createGroup("Trip", {"alice"});
    receiveEvents();
    const auto camp = bob.createGroup("Camp", {"alice"});
    receiveEvents();
    // Same words as a system line but stored as text, so language changes must leave them alone.
    chats().updateLastMessage(camp, "Bob created the group", MessageContentType::text);

    // One row was listed by the server and one came live; a text that merely reads like one is the user's.
    languageProvider().setLanguage(AppLanguage::zhCN);
    EXPECT_EQ(row(hike).lastMessage, "Bob 创建了群聊");
    EXPECT_EQ(row(trip).lastMessage, "Bob 创建了群聊");
    EXPECT_EQ(row(camp).lastMessage, "Bob created the group");
    languageProvider().setLanguage(AppLanguage::zhTW);
    EXPECT_EQ(row(trip).lastMessage, "Bob 建立了群聊");
    languageProvider().setLanguage(AppLanguage::en);
    EXPECT_EQ(row(hike).lastMessage, "Bob created the group");

    // An ordinary message replaces the system line for good: the next language change must not
    // bring it back.
    bobSays(trip, "hi");
    languageProvider().setLanguage(AppLanguage::zhCN);
    EXPECT_EQ(row(trip).lastMessage, "hi");
}

TEST_F(ChatListTest, AGroupBuzzAlsoShowsANotice)
{
    accepted(bob.post("/message/group-buzz/" + hike));
    receiveEvents();
    EXPECT_THAT(notices, ElementsAre("Group buzz: the owner of Hike wants your attention"));
}

TEST_F(ChatListTest, MessagesOfAnUnlistedChatCauseOneRefreshAndThenAlert)
{
    chats().rows().remove(withBob);
    server.clearLogs();
    for (const auto* text : {"one", "two", "three"})
        bobSays(withBob, text);
    EXPECT_EQ(tones, 0);
    // The refresh waits for the clock, so the three messages share one list request and their
    // tones sound after it.
    Clock::advance(500ms);
    EXPECT_EVENTUALLY(tones, 3);
    // One was unread before and three are new; counting a message both in the list and by its
    // event would give more than four.
    EXPECT_EQ(row(withBob).unreadCount, 4);
    EXPECT_EQ(server.requestCount("/chat/list"), 1);
}

TEST_F(ChatListTest, ALateMessageIsCountedOnceAndLeavesTheNewerPreview)
{
    const auto message = [&](int seq) {
        const QJsonObject content{{"text", QString::number(seq)}};
        return QJsonObject{{"message", QJsonObject{{"chat_id", withBob},
                                                   {"seq", seq},
                                                   {"sender_id", bob.id()},
                                                   {"type", 1},
                                                   {"content", content}}}};
    };
    // Starting from one unread, 3 and the first 2 bring the count to three; the repeated 2 adds
    // nothing, and no lower number replaces the preview.
    for (const int seq : {3, 2, 2, 1})
        deliver("new_message", message(seq));
    EXPECT_EQ(row(withBob).lastMessage, "3");
    // The first was in the list's own count already.
    EXPECT_EQ(row(withBob).unreadCount, 3);
}

TEST_F(ChatListTest, MalformedEventsChangeNothingAndHoldNothingUp)
{
    const auto before = chats().allChats();
    deliver("new_message");
    deliver("new_message", {{"message", "text"}});
    deliver("new_message", {{"message", QJsonObject{{"chat_id", withBob}, {"seq", "x"}}}});
    deliver("message_revoked", {{"chat_id", withBob}, {"msg_seq", "x"}});
    deliver("message_edited", {{"chat_id", withBob}});
    deliver("chat_deleted", {{"chat_id", 7}});
    deliver("new_chat", {{"message", QJsonObject{{"name", "No id"}}}});
    deliver("user_profile", {{"nickname", "Nobody"}});
    EXPECT_TRUE(chats().allChats() == before);
    // A valid message must still get through after the bad ones.
    bobSays(withBob, "fine");
    EXPECT_EQ(row(withBob).lastMessage, "fine");
}

TEST_F(ChatListTest, EditsAndRevokesShowOnlyForTheLastMessage)
{
    // Acts as Bob on the server, takes in the event and returns the chat's preview, so each
    // expectation covers the whole path.
    const auto change = [&](const QString& action, const QJsonObject& message) {
        accepted(bob.post(
            "/message/" + action,
            {{"chat_id", message["chat_id"]}, {"msg_id", message["msg_id"]}, {"content", "edited"}}));
        receiveEvents();
        return row(message["chat_id"].toString()).lastMessage;
    };
    const auto first = bob.sendText(withBob, "first");
    const auto last = bob.sendText(withBob, "last");
    EXPECT_EQ(change("edit", first), "last");
    EXPECT_EQ(change("revoke", first), "last");
    EXPECT_EQ(change("edit", last), "edited");
    EXPECT_EQ(change("revoke", last), "The other party revoked a message");
    // A group's line says "Someone" where the private chat's says "The other party".
    EXPECT_EQ(change("revoke", bob.sendText(hike, "oops")), "Someone revoked a message");

    chats().updateLastMessage(hike, "[Photo]", MessageContentType::photo);
    // The photo's preview is a placeholder, so an edited caption does not replace it.
    deliver("message_edited", {{"chat_id", hike}, {"new_content", "caption"}});
    EXPECT_EQ(row(hike).lastMessage, "[Photo]");
    // With no message number the event applies to the last message, whereas a number of the wrong
    // type voids it, as the malformed events show.
    deliver("message_revoked", {{"chat_id", hike}, {"revoker_id", server.userId("alice")}});
    EXPECT_EQ(row(hike).lastMessage, "You revoked a message");
    // The type must change with the line, or the row would still pass for a photo.
    EXPECT_EQ(row(hike).lastMessageType, MessageContentType::text);
}

TEST_F(ChatListTest, TypingEndsWithAMessageAndIsNeverTheUsersOwn)
{
    deliver("typing", {{"chat_id", hike}, {"user_id", server.userId("alice")}});
    EXPECT_EQ(chats().typing().line(row(hike)), "");
    bob.sendFrame("typing", {{"chat_id", hike}, {"action", "start"}});
    receiveEvents();
    EXPECT_EQ(chats().typing().line(row(hike)), "Bob is typing...");
    // No stop is sent; the message itself ends the typing line.
    bobSays(hike, "done");
    EXPECT_EQ(chats().typing().line(row(hike)), "");
}

TEST_F(ChatListTest, RowsComeAndGoWithTheirEvents)
{
    for (const auto* type :
         {"chat_deleted", "chat_hidden", "chat_left", "chat_dissolved", "removed_from_chat"}) {
        // A chat without a name is listed as "Unknown", and type 9 gives a channel. The same id
        // returns in each round, so a removal must not block a later new_chat.
        deliver("new_chat", {{"message", QJsonObject{{"id", "n"}, {"type", 9}}}});
        ASSERT_THAT(names(), ElementsAre("Unknown", "Hike", "Bob"));
        EXPECT_EQ(row("n").type, ChatType::channel);
        deliver(type, {{"chat_id", "n"}});
        EXPECT_THAT(names(), ElementsAre("Hike", "Bob")) << type;
    }
    // The chat id may also sit inside a nested message object.
    deliver("removed_from_chat", {{"message", QJsonObject{{"chat_id", hike}}}});
    EXPECT_THAT(names(), ElementsAre("Bob"));
}

TEST_F(ChatListTest, AProfileChangeReachesOnlyThePrivateRow)
{
    deliver("user_profile", {{"user_id", bob.id()}, {"nickname", "Bobby"}, {"avatar", "/uploads/b.png"}});
    EXPECT_THAT(names(), ElementsAre("Hike", "Bobby"));
    EXPECT_TRUE(row(withBob).avatar.startsWith("https://"));
    // A missing nickname keeps the name, but an empty avatar counts as a value and clears the
    // picture.
    deliver("user_profile", {{"user_id", bob.id()}, {"avatar", ""}});
    // A name of blanks is ignored, so "Bobby" is what the repository still holds.
    chats().updatePrivateChatDisplayName("  ", bob.id());
    EXPECT_EQ(row(withBob).avatar, "");
    EXPECT_THAT(await(chatRepositoryProvider().recent()), Contains(Field(&ChatModel::name, "Bobby")));
}

} // namespace
} // namespace jorvex
