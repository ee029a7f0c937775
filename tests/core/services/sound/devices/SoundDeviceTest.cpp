#include "core/platform/HostChannels.h"
#include "core/services/sound/tones/AlertTones.h"
#include "core/services/sound/voice/VoiceMessagePlaybackController.h"
#include "core/services/sound/voice/VoiceRecordService.h"
#include "support/host/Host.h"
#include "support/media/MediaTest.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QQuickWindow>

#include <span>

namespace jorvex {
namespace {

constexpr int sampleRate = 44'100;

std::span<const qint16> samplesOf(const QByteArray& pcm)
{
    return {reinterpret_cast<const qint16*>(pcm.constData()), size_t(pcm.size() / 2)};
}

/// Listens to what the speaker plays.
class Ear {
public:
    Ear()
    {
        recorder_.start("parec",
                        {"--device=speaker.monitor", "--format=s16le", "--channels=1", "--latency-msec=30"});
        EXPECT_EVENTUALLY(recorder_.bytesAvailable(), Gt(0));
    }

    ~Ear()
    {
        recorder_.kill();
        recorder_.waitForFinished();
    }

    int loudest()
    {
        const auto pcm = recorder_.read(recorder_.bytesAvailable() / 2 * 2);
        for (const int sample : samplesOf(pcm))
            loudest_ = std::max(loudest_, sample);
        return loudest_;
    }

    /// Listens without running this thread's events until the speaker is louder than the level, within the
    /// limit.
    int loudestWhileHeld(int level, Duration limit)
    {
        for (const QDeadlineTimer end(limit); loudest() <= level && !end.hasExpired();)
            recorder_.waitForReadyRead(100);
        return loudest_;
    }

private:
    QProcess recorder_;
    int loudest_ = 0;
};

using SoundDevices = ContainerTest;

TEST_F(SoundDevices, TheMicrophoneIsRecordedAsAac)
{
    auto& recorder = voiceRecordProvider();
    ASSERT_TRUE(await(recorder.startRecording([] { return true; }))) << qPrintable(recorder.state().error);
    EXPECT_EVENTUALLY(recorder.state().amplitude, DoubleNear(0.9, 0.02)) << "the hum is at half scale";
    ASSERT_EVENTUALLY(recorder.state().duration, Ge(2));
    const auto note = await(recorder.stopRecording());
    ASSERT_TRUE(note) << qPrintable(recorder.state().error);

    EXPECT_EQ(runProgram("ffprobe", {"-show_entries", "stream=codec_name,profile,sample_rate,channels", "-of",
                                     "csv=p=0", note->path}),
              "aac,LC,44100,1\n");
    const auto pcm = runProgram("ffmpeg", {"-i", note->path, "-f", "s16le", "-"});
    const auto samples = samplesOf(pcm);
    const double seconds = double(samples.size()) / sampleRate;
    EXPECT_NEAR(note->durationMs, seconds * 1000, 60);
    int waves = 0;
    for (size_t index = 1; index < samples.size(); ++index)
        waves += samples[index - 1] < 8000 && samples[index] >= 8000;
    EXPECT_NEAR(waves / seconds, 440, 25);
}

TEST_F(SoundDevices, AToneIsHeardAndABrokenOneFails)
{
    AudioPlayer player(audioDevicesProvider());
    EXPECT_NE(failureOf(player.play(noiseBytes(20'000))), "");

    Ear ear;
    const auto completed = signalled(&player, &AudioPlayer::completed);
    await(playBundledAlert(&player, soundAsset(SoundOption::coin)));
    EXPECT_EVENTUALLY(ear.loudest(), Gt(2000));
    await(completed);
}

TEST_F(SoundDevices, ASoundFromMemoryPlaysWhileTheUiThreadIsHeld)
{
    // The player must not wait on the UI thread for what it reads: a player destroyed there while it waits
    // would never let go, and the UI would freeze with it.
    auto& devices = audioDevicesProvider();
    await(devices.preparePlayback());
    AudioPlayer player(devices);
    QFile file(soundAsset(SoundOption::ringback));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    Ear ear;
    const auto playing = player.play(file.readAll());
    // Reading the recorder's pipe directly leaves the event loop held.
    const auto loudest = ear.loudestWhileHeld(2000, 10s);
    EXPECT_GT(loudest, 2000) << "nothing was heard while the UI thread was held";
    player.stop();
}

TEST_F(SoundDevices, AQuietVoiceNoteIsLiftedPausedAndPlayedToItsEnd)
{
    QQuickWindow window;
    channel::Messenger messenger;
    const host::NativeChannels channels(window, messenger, hostDataFolder());
    hostChannelsProvider().attach(messenger);
    // The decoder's deadline must not pass on a busy machine.
    Clock::freeze();

    // Its peaks are at 1024.
    const auto path = scratchPath("quiet.m4a");
    runProgram("ffmpeg", {"-f", "lavfi", "-i", "sine=d=3", "-af", "volume=0.25", path});
    const VoiceMessage note{"chat", "quiet", MediaReference::localFile(path)};

    Ear ear;
    auto& player = voiceMessagePlaybackProvider();
    await(player.toggle(note));
    EXPECT_EVENTUALLY(player.position(), Gt(0ms));
    await(player.toggle(note));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_NEAR(player.duration().count(), 3000, 100);
    const auto pausedAt = player.position();
    // The player watches over a resumed sound on the Clock: a sound server that is starved as it resumes may
    // never take more, and the note then ends.
    Clock::reset();

    await(player.toggle(note));
    EXPECT_GE(player.position(), pausedAt);
    EXPECT_EVENTUALLY(ear.loudest(), Gt(3500));
    EXPECT_EVENTUALLY(player.hasActiveMessage(), false);
}

} // namespace
} // namespace jorvex
