/*
 * Follows text from the keyboard to the server: sending, input methods, mentions, replies, edits,
 * refusals and the member and group actions around them. Faults set on the server make a send fail
 * or return a chosen message, and the tests then check what the composer gives back. Where time
 * matters the clock is frozen and advanced by hand. Changed server settings are fetched again and
 * awaited before the next key press, so that the client acts on the new values.
 */
#include "ComposerJourney.h"
#include "core/services/session/SystemSettingsService.h"

#include <QClipboard>
#include <QTest>

namespace jorvex {
namespace {

class Typing : public ComposerJourney {
protected:
    // Plays one step of an input method on the focused object, which must be the composer's input.
    // The first text is still being composed; the second is inserted for good. Passing an empty
    // first text with a commit ends the composition.
    void inputMethod(const QString& uncommitted, const QString& committed = {})
    {
        QInputMethodEvent event(uncommitted, {});
        event.setCommitString(committed);
        QCoreApplication::sendEvent(window().focusObject(), &event);
    }

    // Covers all typing frames the server has recorded, so expectations list the whole sequence so
    // far.
    QStringList typingActions() const
    {
        QStringList actions;
        for (const auto& frame : server.frames("typing"))
            actions.append(frame["data"]["action"].toString());
        return actions;
    }
};

TEST_F(Typing, EnterSendsUnlessAnInputMethodOrShiftClaimsIt)
{
    openPrivateChat();
    screenshots("composer-empty");
    // Frozen so that the typing notice cannot run out by itself before the clock is advanced
    // below.
    Clock::freeze();
    type("   ");
    press(Qt::Key_Return);
    EXPECT_FALSE(item("send").isEnabled());

    type("a");
    // While "nihao" is being composed, neither Return nor the button may send. typed() shows the
    // committed "   a" without it.
    inputMethod("nihao");
    press(Qt::Key_Return);
    click("send");
    EXPECT_EQ(typed(), "   a");
    inputMethod({}, "你好");
    press(Qt::Key_Return, Qt::ShiftModifier);
    type("<b>b</b> ");
    press(Qt::Key_Enter, Qt::KeypadModifier);

    EXPECT_EQ(typed(), "");
    // The parts are "   a", the committed "你好", a line break from Shift+Return and "<b>b</b> ".
    // The outer spaces are trimmed, and the tags arrive as typed instead of becoming formatting.
    EXPECT_EVENTUALLY(sentTexts(), ElementsAre("a你好\n<b>b</b>"));
    EXPECT_EVENTUALLY(typingActions(), ElementsAre("start", "stop"));

    type("thinking");
    // Eight seconds without a key press end the second notice, though nothing was sent.
    Clock::advance(8s);
    EXPECT_EVENTUALLY(typingActions(), ElementsAre("start", "stop", "start", "stop"));

    // Text that looks like the marker for a custom emoji and names a real local file. It must
    // travel as plain text, and the upload count of zero shows that the file stayed on the
    // machine.
    const auto token = "__custom_emoji__:" + writeFile("secret.png", "secret");
    QGuiApplication::clipboard()->setText(token);
    // Select all first, so the paste replaces "thinking".
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EVENTUALLY(typed(), token);
    press(Qt::Key_Return);
    EXPECT_EVENTUALLY(sentTexts(), Contains(token));
    EXPECT_EQ(server.requestCount("POST /upload/*"), 0);
}

TEST_F(Typing, AReplyCarriesItsOwnMentionsAndAnEditGivesTheDraftBack)
{
    openGroup("bob", {"alice", "carol"});
    server.as("bob").sendText(chatId, "Who is in?");
    context().startReply(row("Who is in?"));
    type("@");
    // Finding Carol first means the picker is open, so Alice's absence on the next line says
    // something.
    item("mentionPicker > Carol");
    EXPECT_FALSE(shows("mentionPicker > Alice"));
    screenshots("composer-mention");
    // One step down reaches Bob, and Return then picks him instead of sending the message.
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(typed(), "@Bob ");

    // Replaces "@Bob ", so his mention must not be sent. Four steps left from the end pass "too"
    // and one space, leaving the caret between the two spaces. The mention brings its own trailing
    // space, hence the two spaces in "Me and @Carol  too".
    fill("composerInput", "Me and  too");
    for (int step = 0; step < 4; ++step)
        press(Qt::Key_Left);
    // Upper case still finds Carol, so the filter ignores case.
    type("@CAR");
    click("mentionPicker > Carol");
    press(Qt::Key_Return);
    send("@ is no mention");

    ASSERT_EVENTUALLY(sentTexts(), ElementsAre("Me and @Carol  too", "@ is no mention"));
    EXPECT_THAT(sent()[0].mentions, ElementsAre(server.userId("carol")));
    EXPECT_EQ(sent()[0].replyTo["content"].toString(), "Who is in?");
    // The next message starts clean: the quote and mentions went with the reply, and a bare "@"
    // makes no mention.
    EXPECT_THAT(sent()[1].mentions, IsEmpty());
    EXPECT_TRUE(sent()[1].replyTo.isEmpty());

    type("unsent");
    context().startEdit(row("@ is no mention"));
    screenshots("composer-edit");
    press(Qt::Key_Escape);
    EXPECT_EQ(typed(), "unsent");
    context().startEdit(row("@ is no mention"));
    // Return on an unchanged edit closes it without a request. With the one left by Escape, that
    // makes three edits begun and one sent, as the count below confirms.
    press(Qt::Key_Return);
    context().startEdit(row("@ is no mention"));
    type("!");
    press(Qt::Key_Return);
    EXPECT_EQ(typed(), "unsent");
    EXPECT_EVENTUALLY(sentTexts(), Contains("@ is no mention!"));
    EXPECT_EQ(server.requestCount("POST /message/edit"), 1);
}

TEST_F(Typing, ARefusedTextStaysOrComesBackWithTheReason)
{
    // Built by hand because openGroup signs in straight after creating the chat, and links have to
    // be forbidden before that.
    chatId = server.as("bob").createGroup("Hikers", {"alice"});
    server.chat(chatId).canSendLinks = false;
    signIn("alice");
    open("Hikers", chatId);
    send("see https://example.com");
    item(*context().chat()->outgoingRestriction("https://example.com"));
    // The link is refused by the chat's own rule and the text stays put.
    EXPECT_EQ(typed(), "see https://example.com");

    server.faults().answerWith("POST /message/send", devserver::Response::envelope(403, "你已被禁言"));
    send("too fast");
    // The server's Chinese reason is shown in the client's English wording.
    item("messageBar > You have been muted");
    EXPECT_EQ(typed(), "too fast");
    // The refused text must also leave the chat list, which may show it as the last message for a
    // moment.
    EXPECT_EVENTUALLY(context().row()->lastMessage, Ne("too fast"));

    server.faults().answerWith("POST /message/send",
                               devserver::Response::envelope(400, "Device key missing"));
    // The refused text is back in the input, so Return alone tries it again.
    press(Qt::Key_Return);
    item("messageBar > Message encryption mode is syncing*");

    server.setSetting("message_crypto_mode", "strict");
    // Forces a fresh fetch and waits for it; without that the next Return could still run in the
    // old mode.
    await(systemSettingsServiceProvider().getSettings(true));
    press(Qt::Key_Return);
    item("Strict encryption send failed");
    screenshots("composer-strict-help");
    // None of the four attempts may leave a message in the chat.
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(Typing, ARefusedReplyComesBackWithItsQuoteAndMentions)
{
    openGroup("bob", {"alice", "carol"});
    server.as("bob").sendText(chatId, "Who is in?");
    context().startReply(row("Who is in?"));
    type("@");
    click("mentionPicker > Carol");
    // The final 1 limits the refusal to one request, so the second Return gets through.
    server.faults().answerWith("POST /message/send", devserver::Response::envelope(403, "Slow down"), 1);
    press(Qt::Key_Return);
    item("messageBar > Slow down");
    // Nothing is typed or picked again, so the text, the quote and the mention all have to come
    // back from the refused send.
    press(Qt::Key_Return);

    ASSERT_EVENTUALLY(sentTexts(), ElementsAre("@Carol"));
    EXPECT_THAT(sent()[0].mentions, ElementsAre(server.userId("carol")));
    EXPECT_EQ(sent()[0].replyTo["content"].toString(), "Who is in?");
}

TEST_F(Typing, AnEditBegunBeforeTheMessageIsConfirmedFollowsItsNewId)
{
    openPrivateChat();
    const QJsonObject stored{{"msg_id", "renamed"},
                             {"chat_id", chatId},
                             {"seq", 9},
                             {"sender_id", server.userId("alice")},
                             {"type", devserver::messageType::text},
                             {"content", QJsonObject{{"text", "typo"}}},
                             {"created_at", Clock::now().toUTC().toString(Qt::ISODate)}};
    // Set before the send, so that the client's own message is confirmed under the id "renamed".
    server.faults().answerWith("POST /message/send", devserver::Response::envelope(0, "ok", stored));
    context().messages().sendTextMessage("typo", {});
    // Takes the first row directly, because row() would wait for the confirmation that this edit
    // must come before.
    context().startEdit(context().messages().rows().first());
    ASSERT_TRUE(context().editTarget()->isUnsent());
    // row() returns once the message is confirmed. The open edit must by then point to the new id,
    // or it would address a message the server does not know.
    ASSERT_EQ(row("typo").id, "renamed");
    EXPECT_EQ(context().editTarget()->id, "renamed");
}

TEST_F(Typing, BurnAfterReadLastsUntilTheServerWithdrawsIt)
{
    openPrivateChat();
    click("Burn after read");
    screenshots("composer-burn");
    send("secret");
    context().startReply(row("secret"));
    send("quoting");
    // The refusal removes the quote but keeps the text, which is why Return alone can send
    // "quoting" later.
    item("messageBar > Burn-after-read messages cannot be quoted");
    EXPECT_FALSE(shows("composerTarget"));

    server.setSetting("burn_after_read_enabled", false);
    await(systemSettingsServiceProvider().getSettings(true));
    // The mode was still on, so the button has to be gone before the next send; that message must
    // then go out without it.
    waitUntilGone("Burn after read");
    press(Qt::Key_Return);
    ASSERT_EVENTUALLY(sentTexts(), ElementsAre("secret", "quoting"));
    EXPECT_TRUE(sent()[0].burnAfterRead);
    EXPECT_FALSE(sent()[1].burnAfterRead);
}

TEST_F(Typing, AnOwnerMutesAndRemovesFromAnAvatar)
{
    openGroup("alice", {"bob", "carol"});
    const auto bob = server.userId("bob");
    // Raises the request for Bob's member actions directly. It is called again before each action,
    // as every choice starts from a newly opened menu.
    const auto holdAvatar = [&] { emit context().requests()->memberActionsRequested(bob, "Bob"); };
    holdAvatar();
    item("Mute settings");
    screenshots("composer-member-actions");
    click("Mention");
    EXPECT_EVENTUALLY(typed(), "@Bob ");

    holdAvatar();
    click("Mute settings");
    click("Mute for 1 hour");
    item("Mute settings updated");
    // One hour is 3600 seconds. The clock runs on while the test works, so up to 300 seconds
    // either way are accepted.
    EXPECT_NEAR(double(Clock::now().secsTo(server.chat(chatId).member(bob).muteEndsAt)), 3600, 300);
    holdAvatar();
    click("Mute settings");
    click("Unmute");
    EXPECT_EVENTUALLY(server.chat(chatId).member(bob).isMutedNow(), false);

    holdAvatar();
    click("Remove from group");
    click("Remove");
    item("Member removed");
    EXPECT_EQ(server.chat(chatId).findMember(bob), nullptr);
}

TEST_F(Typing, OnlyTheOwnerBuzzesAndHearsWhyItIsTooSoon)
{
    // Bob's group exists before sign-in and its id is kept, since openGroup sets chatId to Alice's
    // own group.
    const auto theirs = server.as("bob").createGroup("Cooks", {"alice"});
    openGroup("alice", {"bob"});
    // With the clock stopped, the second buzz is certain to fall within the same minute as the
    // first.
    Clock::freeze();
    const auto buzz = [&] {
        click("Group buzz");
        item("Buzz group");
        press(Qt::Key_Return);
    };
    buzz();
    item("Group buzz sent");
    buzz();
    item("A group buzz can be sent once a minute");
    // Counted on the server, so the refused buzz left no message there.
    EXPECT_EQ(std::ranges::count(server.chat(chatId).messages, true, &devserver::Message::groupBuzz), 1);

    open("Cooks", theirs);
    EXPECT_FALSE(shows("Group buzz"));
}

TEST_F(Typing, TheTextAreaIsResizedAndTheToolsOpenTheirPages)
{
    openPrivateChat();
    // Both positions are measured before the drag, because the grip moves along with the
    // composer's top edge.
    const auto grip = rectOf("desktop-composer-resize").center().toPoint();
    const auto top = rectOf("composer").top();
    QTest::mousePress(&window(), Qt::LeftButton, {}, grip);
    QTest::mouseMove(&window(), grip - QPoint(0, 60));
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, grip - QPoint(0, 60));
    // Dragging up by 60 pixels raises the top by exactly 60, and the double click below restores
    // the first height.
    EXPECT_EQ(rectOf("composer").top(), top - 60);
    doubleClick("desktop-composer-resize");
    EXPECT_EQ(rectOf("composer").top(), top);

    click("composerTools");
    item("toolsMenu");
    screenshots("composer-tools");
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EVENTUALLY(Address(router().location()).path, "/wallet/transfer");
    // The transfer page opens with the other person of this private chat already filled in.
    EXPECT_EQ(Address(router().location()).query["user_id"], server.userId("bob"));
}

TEST_F(Typing, InALowWindowSendStandsBesideTheTextAndTheConversationKeepsItsRoom)
{
    openPrivateChat();
    for (int number = 1; number <= 8; ++number)
        server.as("bob").sendText(chatId, "Message " + QString::number(number));
    // 1440 by 900 at twice the scale.
    window().setMinimumSize({});
    // The minimum size is cleared first, because a window cannot be resized below it.
    resize(720, 450);
    // Waits for the newest message, so the rectangles below are measured with the conversation
    // filled.
    item("Message 8");
    screenshots("composer-low-window");
    const auto composer = rectOf("composer");
    const auto text = rectOf("composerInput");
    const auto send = rectOf("send");
    // The composer may take a quarter of the space from the top bar's lower edge to its own. With
    // 400 pixels there, that is at most 100.
    EXPECT_LE(composer.height(), 0.25 * (composer.bottom() - rectOf("topBar").bottom()));
    EXPECT_LT(send.top(), text.bottom()) << "beside the text, not below it";
    EXPECT_LE(send.bottom(), composer.bottom());
    EXPECT_LE(text.right(), send.left());
    // Message 5 being visible as well as Message 8 shows that the conversation keeps room for
    // several messages.
    EXPECT_TRUE(shows("Message 5"));

    type("Short and sweet");
    click("send");
    EXPECT_EVENTUALLY(server.chat(chatId).messages.back().text(), "Short and sweet");
}

} // namespace
} // namespace jorvex
