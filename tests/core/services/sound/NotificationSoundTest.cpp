/*
 * Checks which sound a notification plays, how the choice is stored for each account, and how the
 * preview switch is kept in step with the server. The fixture puts a fake audio output in place
 * that records the bytes it was asked to play, and these are compared with the bundled tone files.
 * Calls into the service return tasks; several tests leave one without waiting, to have a newer
 * call, a stop or a phone call overtake it.
 */
#include "channel/Names.h"
#include "core/platform/HostChannels.h"
#include "core/services/sound/tones/NotificationSoundService.h"
#include "support/media/MediaTest.h"
#include "support/sound/FakeAudio.h"

namespace jorvex {
namespace {

using Settings = NotificationSoundSettings;
using enum SoundOption;
using enum NotificationType;

QByteArray tone(const QString& file)
{
    return contentOf(":/assets/sounds/" + file + ".mp3");
}

class NotificationSound : public MediaTest {
protected:
    // Asks the provider on each use instead of keeping a reference, since a test restarts the
    // container midway.
    NotificationSoundService& service() { return notificationSoundServiceProvider(); }

    // Lists the preview values written to the server, oldest first, so tests can check the order
    // of writes as well as their number.
    QList<bool> previewWrites() const
    {
        QList<bool> values;
        for (const auto& request : server.requests("PUT /user/push-settings"))
            values.append(request.flag("show_preview"));
        return values;
    }

    FakeAudio& audio = FakeAudio::install();
};

TEST(SoundOptions, EveryToneOnOfferHasItsOwnSound)
{
    // A set of contents, not names: two tones with the same bytes would merge and bring the count
    // below 30, and an empty file would show up as "".
    QSet<QByteArray> sounds;
    for (const auto option : allowedTones(AlertKind::message) + allowedTones(AlertKind::video)) {
        if (option != none)
            sounds.insert(contentOf(soundAsset(option)));
    }
    EXPECT_THAT(sounds, AllOf(SizeIs(30), Not(Contains(""))));
}

TEST_F(NotificationSound, ReadsTonesThatAnyVersionStored)
{
    // A stored name wins over the old position, as "dew" does over position 1. The rows without a
    // name have to come first, because the name is never cleared between rows.
    const struct {
        QString name;
        int position;
        SoundOption expected;
    } cases[] = {{{}, 1, crisp},  {{}, 2, none},        {{}, 5, coin},        {{}, -1, coin},
                 {"dew", 1, dew}, {"classic", 1, coin}, {"device", 0, device}};
    auto& preferences = preferencesProvider();
    for (const auto& [name, position, expected] : cases) {
        preferences.setInteger("notification_sound_type", position);
        if (!name.isNull())
            preferences.setString("notification_sound_name", name);
        EXPECT_EQ(readTone(AlertKind::message, preferences), expected) << qPrintable(name) << position;
        // Only the keys of the message tone were written, so the voice tone keeps its default.
        EXPECT_EQ(readTone(AlertKind::voice, preferences), classic);
    }
}

TEST_F(NotificationSound, SettingsSurviveARestartAndReachTheAlertCentreForTheirAccountAlone)
{
    const auto chosen =
        Settings{.groupNotification = false, .inAppVibrate = false, .selectedSound = none}.withTone(
            AlertKind::video, piano);
    await(service().saveSettings(chosen));
    EXPECT_FALSE(alertCenterProvider().shouldShowNotification(groupMessage));
    // The preview switch kept its default, so saving the other settings sends nothing to the
    // server.
    EXPECT_THAT(previewWrites(), IsEmpty());

    restartContainer();
    become("bob");
    EXPECT_EQ(service().settings(), Settings()) << "another account starts from the defaults";
    EXPECT_TRUE(alertCenterProvider().shouldShowNotification(groupMessage));

    become("alice");
    EXPECT_EQ(service().settings(), chosen);
    EXPECT_EQ(service().settings().videoSound, piano);
    // Position 2 stands for none, as in the table of stored tones above.
    EXPECT_EQ(accountPreferencesProvider().integer("notification_sound_type"), 2);
    EXPECT_FALSE(alertCenterProvider().shouldShowNotification(groupMessage));
}

TEST_F(NotificationSound, TheSwitchesDecideWhatSounds)
{
    // The selected tone applies to chat messages, while moments play "coin" whatever is selected.
    // Turning off inAppSound silences a message only when it arrives in the app. Rows without a
    // file expect silence.
    const struct {
        Settings settings;
        NotificationType type;
        bool inApp;
        QString file;
    } cases[] = {
        {{}, privateMessage, true, "desktop_crisp"},
        {{.selectedSound = crisp}, momentLike, true, "coin"},
        {{.selectedSound = device}, groupMessage, false, "desktop_crisp"},
        {{.selectedSound = none}, privateMessage, true},
        {{.inAppSound = false}, privateMessage, true},
        {{.inAppSound = false}, privateMessage, false, "desktop_crisp"},
        {{.soundEnabled = false}, privateMessage, false},
        {{.channelNotification = false}, channelMessage, true},
        {{.momentSound = false}, momentReply, true},
        {{.momentSound = false}, groupMessage, true, "desktop_crisp"},
        {{.momentNotification = false}, momentComment, true},
    };
    for (const auto& each : cases) {
        // Only the list of what was played is cleared; the sound of an earlier row goes on
        // playing.
        audio.played.clear();
        await(service().saveSettings(each.settings));
        await(service().playNotification(each.type, each.inApp));
        EXPECT_EQ(audio.played.value(0), each.file.isEmpty() ? "" : tone(each.file)) << &each - cases;
        // The first row plays a sound and nothing here ends it. A silent row leaves the last one
        // running and a new one replaces it, so the count stays at one.
        EXPECT_THAT(audio.playing, SizeIs(1));
    }
}

TEST_F(NotificationSound, ABrokenToneFallsBackToTheFirstAndThenToTheBeep)
{
    channel::Messenger host;
    QStringList calls;
    host.setHandler(channel::alertsChannel,
                    [&](const channel::MethodCall& call, const channel::Reply& reply) {
                        calls.append(call.method);
                        reply(channel::MethodResult::success());
                    });
    hostChannelsProvider().attach(host);
    await(service().saveSettings({.selectedSound = dew}));

    // The next attempt fails. The fake lists failed attempts too, which is why "dew" appears
    // before the fallback.
    audio.failures = 1;
    await(service().playNotification(privateMessage, true));
    EXPECT_THAT(audio.played, ElementsAre(tone("dew"), tone("desktop_crisp")));
    EXPECT_THAT(calls, IsEmpty());

    // Both the chosen tone and the fallback fail now, and only then is the host asked for its
    // beep.
    audio.failures = 2;
    await(service().playNotification(privateMessage, true));
    EXPECT_THAT(calls, ElementsAre("alert"));
}

TEST_F(NotificationSound, APreviewGivesWayToANewerOneToAStopAndToACall)
{
    // Not awaited, so the next preview overtakes it before it reaches the output.
    service().previewSound(dew);
    await(service().previewSound(wood));
    EXPECT_THAT(audio.played, ElementsAre(tone("wood")));

    const auto stopped = service().previewSound(star);
    service().stopPreview();
    await(stopped);
    EXPECT_THAT(audio.playing, IsEmpty());

    const auto overtaken = service().playNotification(privateMessage, true);
    service().setCallOwnsAudio(true);
    await(overtaken);
    await(service().previewSound(dew));
    await(service().playNotification(privateMessage, true));
    // The one sound is "wood" from the start of the test: the stopped preview, the overtaken
    // notification and both requests during the call never reached the output.
    EXPECT_THAT(audio.played, SizeIs(1));
}

TEST_F(NotificationSound, EitherSideTurningPreviewsOffWins)
{
    service().saveSettings({.showPreview = false});
    await(service().saveSettings({}));
    // The first save was not awaited, yet its write must arrive before the second, or the server
    // would end on the wrong value.
    EXPECT_THAT(previewWrites(), ElementsAre(false, true));
    await(service().syncSettingsToServer());
    EXPECT_TRUE(service().settings().showPreview);

    const auto phone = server.as("alice");
    phone.put("/user/push-settings", {{"show_preview", false}});
    await(service().syncSettingsToServer());
    EXPECT_FALSE(alertCenterProvider().shouldShowPreview());
    EXPECT_EQ(accountPreferencesProvider().boolean("notification_preview"), false);

    phone.put("/user/push-settings", {{"show_preview", true}});
    await(service().syncSettingsToServer());
    // The server says true and this side false, so the sync writes false back. Writes made by the
    // phone are not in this list, so the last entry comes from the service.
    EXPECT_THAT(previewWrites(), ElementsAre(false, true, false));
}

TEST_F(NotificationSound, AChoiceMadeDuringTheSyncIsKept)
{
    server.as("alice").put("/user/push-settings", {{"show_preview", false}});
    server.faults().hold("GET /user/push-settings");
    const auto sync = service().syncSettingsToServer();
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    service().saveSettings({.showPreview = false});
    // Ends on the value that was set when the sync began. Comparing the settings before and after
    // would not reveal that a choice was made, yet the held answer must not undo it.
    await(service().saveSettings({}));
    server.faults().release();
    await(sync);
    EXPECT_TRUE(service().settings().showPreview);
}

} // namespace
} // namespace jorvex
