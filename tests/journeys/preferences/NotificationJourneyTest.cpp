/*
 * Checks which sound plays, and when, by comparing the bytes handed to a fake audio output with
 * the bundled sound files. The fake keeps two lists: what has been played so far, which the test
 * clears before each message, and what is playing now. Previews, incoming messages and the
 * switches all act on these lists.
 */
#include "core/router/Router.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "support/journey/Journey.h"
#include "support/sound/FakeAudio.h"

namespace jorvex {
namespace {

using Notifications = Journey;

// Gives an empty array when the resource cannot be opened.
QByteArray tone(const QString& file)
{
    QFile sound(":/assets/sounds/" + file + ".mp3");
    return sound.open(QIODevice::ReadOnly) ? sound.readAll() : QByteArray();
}

TEST_F(Notifications, TheChosenToneSoundsForTheNextMessageAndTheSwitchSilencesIt)
{
    auto& audio = FakeAudio::install();
    const auto chatId = server.as("bob").chatWith("alice");
    signIn("alice");
    // The message sent later has to arrive over a live connection, so the socket must be up first.
    ASSERT_EVENTUALLY(server.socketCount("alice"), 1);
    router().push("/settings/notifications");
    EXPECT_EQ(textOf("toneRow0"), "Alert Tone Coin");
    screenshots("notifications");

    click("toneRow0");
    item("toneSheet");
    screenshots("tone-sheet");
    click("preview-dew");
    // value(0) gives an empty array while nothing has played, so polling before the first sound is
    // harmless.
    EXPECT_EVENTUALLY(audio.played.value(0), tone("dew"));
    click("preview-wood");
    EXPECT_EVENTUALLY(audio.played.value(1), tone("wood"));
    EXPECT_EVENTUALLY(audio.playing.size(), 1) << "a new preview stops the one before";
    EXPECT_TRUE(shows("toneSheet")) << "a preview chooses nothing";
    click("tone-knock");
    waitUntilGone("toneSheet");
    EXPECT_EQ(audio.playing.size(), 0) << "closing the picker stops the preview";
    EXPECT_EQ(textOf("toneRow0"), "Alert Tone Knock");

    audio.played.clear();
    server.as("bob").sendText(chatId, "Dinner at eight?");
    EXPECT_EVENTUALLY(audio.played, ElementsAre(tone("knock")));

    wheel("soundEnabledSwitch", -10);
    click("inAppSoundSwitch");
    audio.played.clear();
    server.as("bob").sendText(chatId, "Or nine");
    // Silence proves nothing until the message has arrived. The first message left the count at 1,
    // so 2 shows that this one is in.
    ASSERT_EVENTUALLY(chatListProvider().find(chatId)->unreadCount, 2);
    EXPECT_THAT(audio.played, IsEmpty());

    wheel("inAppSoundSwitch", 10);
    // The message's tone may still be sounding.
    const auto sounding = audio.playing.size();
    click("toneRow1");
    click("preview-classic");
    EXPECT_EVENTUALLY(audio.playing.size(), sounding + 1);
    press(Qt::Key_Escape);
    waitUntilGone("toneSheet");
    // Closing the sheet with Escape must stop the preview and leave alone whatever was sounding
    // before it.
    EXPECT_EQ(audio.playing.size(), sounding);
    EXPECT_EQ(textOf("toneRow1"), "Voice Ringtone Classic") << "closing without a choice changes nothing";

    wheel("toneRow1", -10);
    click("resetNotifications");
    click("Reset");
    EXPECT_EVENTUALLY(textOf("toneRow0"), "Alert Tone Coin");
}

} // namespace
} // namespace jorvex
