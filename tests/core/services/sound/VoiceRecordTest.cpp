/*
 * Checks recording from the button press to the file handed over, and that a recording which
 * fails, is cancelled or loses its account leaves no temporary file. A fake microphone supplies
 * levels and faults, and the stopped clock decides how long a recording lasts. The last test runs
 * without the fake devices.
 */
#include "core/services/sound/AudioPlayer.h"
#include "core/services/sound/voice/VoiceRecordService.h"
#include "support/media/MediaTest.h"
#include "support/sound/FakeAudio.h"

namespace jorvex {
namespace {

class VoiceRecord : public ContainerTest {
protected:
    VoiceRecord() { Clock::freeze(); }

    // The callback tells the recorder whether the button is still held once the microphone is
    // ready; false makes the start fail.
    bool start(bool stillHeld = true)
    {
        return await(recorder.startRecording([=] { return stillHeld; }));
    }

    FakeAudio& audio = FakeAudio::install();
    VoiceRecordService& recorder = voiceRecordProvider();
};

TEST_F(VoiceRecord, PublishesTimeAndLevelAndHandsTheFileOver)
{
    const auto first = recorder.startRecording([] { return true; });
    // Refused while the first start is still pending, and again below once it records.
    EXPECT_FALSE(start());
    ASSERT_TRUE(await(first));
    EXPECT_FALSE(start());

    // The values fit (decibels + 60) / 60 held between 0 and 1: -30 gives 0.5, -70 gives 0 and 3
    // gives 1. NaN counts as silence.
    const std::pair<double, double> levels[] = {{-30, 0.5}, {-70, 0}, {3, 1}, {qQNaN(), 0}};
    for (const auto& [decibels, amplitude] : levels) {
        audio.decibels = decibels;
        Clock::advance(600ms);
        EXPECT_EQ(recorder.state().amplitude, amplitude);
    }
    // Four steps of 600 ms make 2400 ms, shown as whole seconds.
    EXPECT_EQ(recorder.state().duration, 2);

    const auto note = await(recorder.stopRecording());
    ASSERT_TRUE(note);
    EXPECT_NEAR(note->durationMs, 2400, 100);
    EXPECT_EQ(recorder.state(), VoiceRecordState());
    // A finished note belongs to the caller, so a change of account must not delete its file.
    await(appContainer().setAccount("another"));
    EXPECT_TRUE(QFile::exists(note->path));
}

TEST_F(VoiceRecord, EachFailureHasItsTextAndLeavesNoFile)
{
    // Each row names the switch of the fake to turn off. The last turns off none and fails because
    // 300 ms is too short; the row before it shows that a failed finish is reported ahead of that.
    const std::pair<bool FakeAudio::*, QString> faults[] = {
        {&FakeAudio::hasMicrophone, "The microphone could not be opened."},
        {&FakeAudio::microphoneStarts, "Failed to start recording"},
        {&FakeAudio::microphoneFinishes, "The recording could not be played and was not sent."},
        {nullptr, "Recording too short. Hold and try again."},
    };
    for (const auto& [fault, text] : faults) {
        audio.hasMicrophone = audio.microphoneStarts = audio.microphoneFinishes = true;
        if (fault)
            audio.*fault = false;
        // The result is left unchecked because only some of the faults make the start itself fail.
        start();
        Clock::advance(300ms);
        EXPECT_FALSE(await(recorder.stopRecording()));
        EXPECT_EQ(recorder.state(), VoiceRecordState{.error = text});
        EXPECT_THAT(temporaryFiles(), IsEmpty()) << qPrintable(text);
    }
}

TEST_F(VoiceRecord, LettingGoCancellingAndSigningOutLeaveNoFile)
{
    EXPECT_FALSE(start(false));
    ASSERT_TRUE(start());
    recorder.cancelRecording();
    EXPECT_EQ(recorder.state(), VoiceRecordState());
    EXPECT_THAT(temporaryFiles(), IsEmpty());

    ASSERT_TRUE(start());
    EXPECT_THAT(temporaryFiles(), SizeIs(1));
    // Unlike a note already handed over, a recording still running is deleted with its account.
    await(appContainer().setAccount("another"));
    EXPECT_THAT(temporaryFiles(), IsEmpty());
}

TEST_F(VoiceRecord, AfterFiveMinutesTheNoteWaitsForTheButton)
{
    ASSERT_TRUE(start());
    Clock::advance(310s);
    EXPECT_FALSE(recorder.state().isRecording());
    // Recording has ended by itself, but the note is still waiting to be taken or cancelled, and
    // until then no new one may start.
    EXPECT_FALSE(start());
    recorder.cancelRecording();
    EXPECT_THAT(temporaryFiles(), IsEmpty());

    ASSERT_TRUE(start());
    Clock::advance(310s);
    // The length is that of the five-minute limit, not the 310 s that passed. Taking the note
    // empties the recorder, so a second stop returns nothing.
    EXPECT_NEAR(await(recorder.stopRecording()).value().durationMs, 300'000, 100);
    EXPECT_FALSE(await(recorder.stopRecording()));
}

using WithoutAudioDevices = ContainerTest;

TEST_F(WithoutAudioDevices, RecordingAndPlayingFailWithAMessage)
{
    EXPECT_FALSE(await(voiceRecordProvider().startRecording([] { return true; })));
    EXPECT_EQ(voiceRecordProvider().state().error, "The microphone could not be opened.");
    AudioPlayer player(audioDevicesProvider());
    EXPECT_EQ(failureOf(player.play(QByteArray("sound"))), "No audio output");
    // Keeps the two failures above honest: they must come from the lack of devices and not from an
    // audio library that failed to load.
    EXPECT_THAT(loggedLines().filter("Cannot load library"), IsEmpty()) << "both libraries were found";
}

} // namespace
} // namespace jorvex
