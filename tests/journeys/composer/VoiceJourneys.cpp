/*
 * Presses, drags and releases the composer's hold-to-talk button by mouse and keyboard, then
 * checks the voice panel, the notes the test server received and the temporary recordings left
 * behind. The fixture keeps the pointer position from press to move to release, so hold() or
 * speak() has to come before slideTo() and release(). The tests move Clock by hand to give a hold
 * its length, and a fake audio device supplies the sound.
 */
#include "ComposerJourney.h"
#include "core/platform/AppLifecycle.h"
#include "core/services/sound/tones/NotificationSoundService.h"
#include "core/services/sound/voice/VoiceRecordService.h"
#include "support/media/MediaTest.h"
#include "support/sound/FakeAudio.h"
#include "tools/devserver/model/Transcription.h"

#include <QTest>

namespace jorvex {
namespace {

class HoldingToTalk : public ComposerJourney {
protected:
    void hold()
    {
        pointer_ = rectOf("Hold to talk").center().toPoint();
        QTest::mousePress(&window(), Qt::LeftButton, {}, pointer_);
        item("voicePanel");
    }

    // Looks for the "Release to send" prompt before moving Clock, so that the two seconds count as
    // recorded sound and not as time spent opening the microphone.
    void speak()
    {
        hold();
        item("Release to send");
        Clock::advance(2s);
    }

    void slideTo(QPointF point)
    {
        pointer_ = point.toPoint();
        QTest::mouseMove(&window(), pointer_);
    }

    void release()
    {
        QTest::mouseRelease(&window(), Qt::LeftButton, {}, pointer_);
        waitUntilGone("voicePanel");
    }

    void releaseOn(const QString& zone)
    {
        slideTo(rectOf("voicePanel > " + zone).center());
        release();
    }

    // filter() matches a substring, so a temporary file counts wherever "voice_" stands in its
    // name.
    static QStringList recordings() { return temporaryFiles().filter("voice_"); }

    FakeAudio& audio = FakeAudio::install();

private:
    QPoint pointer_;
};

// Five holds, of which only the fourth, released over the send button, may reach the server.
TEST_F(HoldingToTalk, OnlyAReleaseNearTheButtonSendsAndNoFileIsLeft)
{
    const auto other = server.as("carol").chatWith("alice");
    openPrivateChat();
    speak();
    EXPECT_THAT(recordings(), SizeIs(1));
    slideTo(rectOf("voicePanel > Cancel").center());
    item("Release to cancel");
    screenshots("composer-voice");
    release();
    EXPECT_THAT(recordings(), IsEmpty());

    speak();
    slideTo({700, 100});
    item("Slide to a target or back down to send");
    release();

    // The app goes inactive and comes back while the button is still down. The release that
    // follows must find nothing to send and nothing to complain about.
    speak();
    appLifecycleProvider().setState(AppLifecycleState::inactive);
    appLifecycleProvider().setState(AppLifecycleState::resumed);
    release();
    EXPECT_THAT(recordings(), IsEmpty());
    EXPECT_FALSE(shows("messageBar"));

    speak();
    slideTo(rectOf("send").center());
    release();
    ASSERT_EVENTUALLY(sent(), SizeIs(1));
    EXPECT_GE(sent()[0].content.value("voice")["duration"].toInt(), 2000);
    EXPECT_EVENTUALLY(recordings(), IsEmpty());

    // Opening another chat in the middle of a hold must stop the recorder by itself; the late
    // release must not send to either chat.
    speak();
    desktopSelectionProvider().openChat({other, "Carol"});
    EXPECT_EVENTUALLY(recordings(), IsEmpty());
    EXPECT_FALSE(voiceRecordProvider().state().isRecording());
    release();
    // The count spans the whole test, so it also shows that the dropped holds uploaded nothing.
    EXPECT_EQ(server.requestCount("POST /upload/voice"), 1);
}

TEST_F(HoldingToTalk, SpeechBecomesTextOrIsSentAfterAll)
{
    openPrivateChat();
    speak();
    releaseOn("To text");
    // No transcription text has been set yet, so the draft offers the recording itself instead.
    item("No result");
    screenshots("composer-voice-draft");
    click("Send audio");
    ASSERT_EVENTUALLY(sent(), SizeIs(1));

    speak();
    releaseOn("To text");
    click("composer > Cancel");

    server.backend().state<devserver::Transcription>().text = " there";
    fill("composerInput", "Hi,");
    // Selects "Hi,", so a transcription that replaced the selection would leave just "there".
    // Spaces are removed before comparing, as the test does not care how the two parts are joined.
    press(Qt::Key_A, Qt::ControlModifier);
    speak();
    releaseOn("To text");
    EXPECT_EVENTUALLY(typed().remove(' '), "Hi,there");
    EXPECT_EVENTUALLY(recordings(), IsEmpty());
    EXPECT_THAT(sent(), SizeIs(1));
}

TEST_F(HoldingToTalk, AClickRecordsNothingAndAFailureSaysWhy)
{
    openPrivateChat();
    Clock::freeze();
    click("Hold to talk");
    // A second after the release, a hold timer that the click left running would have opened the
    // panel.
    Clock::advance(1s);
    settle();
    EXPECT_FALSE(shows("voicePanel"));
    item("messageBar > Hold the microphone to talk, and let go to send");
    screenshots("composer-voice-click");

    item("Hold to talk").forceActiveFocus();
    const auto holdSpace = [&] {
        QTest::keyPress(&window(), Qt::Key_Space);
        Clock::advance(100ms);
        item("voicePanel");
        QTest::keyRelease(&window(), Qt::Key_Space);
    };
    // 100 ms is long enough to open the panel but too short for a note. The same hold without a
    // microphone must report the device, not the length.
    holdSpace();
    item("messageBar > Recording too short. Hold and try again.");
    audio.hasMicrophone = false;
    holdSpace();
    item("messageBar > The microphone could not be opened.");
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(HoldingToTalk, TheNoteHoldsWhatTheMicrophoneHeardFromThePressAndThePanelCountsNoMore)
{
    openPrivateChat();
    Clock::freeze();
    // A microphone that delivers at once, and one that wakes up first, as a device does that slept.
    const Duration silences[] = {0ms, 800ms};
    for (const auto& silence : silences) {
        SCOPED_TRACE(silence.count());
        audio.microphoneSilentFor = silence;
        item("Hold to talk").forceActiveFocus();
        QTest::keyPress(&window(), Qt::Key_Space);
        Clock::advance(100ms);
        if (silence > 100ms) {
            Clock::advance(silence - 100ms);
            item("voicePanel > Opening microphone…");
            item("voicePanel > 00:00");
        }
        // Brings the whole hold to 3900 ms. With 800 ms of silence that is 100 + 700 + 3100, of
        // which 3100 ms are heard; without silence it is 100 + 3800. Both show 00:03, since the
        // division drops the fraction.
        Clock::advance(3900ms - std::max(silence, 100ms));
        item("voicePanel > 00:0" + QString::number((3900ms - silence) / 1s));
        QTest::keyRelease(&window(), Qt::Key_Space);
        // silence refers into the array, so the pointer difference is the round's index: one note
        // is expected after the first round, two after the second.
        ASSERT_EVENTUALLY(sent(), SizeIs(&silence - silences + 1));
        // The encoder adds a frame of its own.
        EXPECT_THAT(sent().last().content.value("voice")["duration"].toInt(),
                    AllOf(Ge((3900ms - silence).count()), Lt((4000ms - silence).count())));
    }
}

TEST_F(HoldingToTalk, NothingIsRecordedWhileACallOwnsTheMicrophone)
{
    openPrivateChat();
    notificationSoundServiceProvider().setCallOwnsAudio(true);
    Clock::freeze();
    const auto button = rectOf("Hold to talk").center().toPoint();
    // Pressed directly, because hold() looks for the panel that must not appear here. The 150 ms
    // exceed the 100 ms that open it in the tests above.
    QTest::mousePress(&window(), Qt::LeftButton, {}, button);
    Clock::advance(150ms);
    item("messageBar > You cannot record during a call.");
    EXPECT_FALSE(shows("voicePanel"));
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, button);
    settle();
    EXPECT_THAT(recordings(), IsEmpty());
    EXPECT_THAT(sent(), IsEmpty());
}

} // namespace
} // namespace jorvex
