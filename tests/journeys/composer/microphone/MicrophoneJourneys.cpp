#include "../ComposerJourney.h"
#include "support/host/Host.h"
#include "tools/devserver/Uploads.h"

#include <QElapsedTimer>
#include <QTest>

#include <span>

namespace jorvex {
namespace {

constexpr int sampleRate = 44'100;

/// The microphone of the test's sound server, which hums at 440 Hz and half scale.
class HoldingToTalkIntoTheMicrophone : public ComposerJourney {
protected:
    /// The streams that record from the microphone, beside the one that feeds it.
    static int recordings()
    {
        const auto streams = runProgram("pactl", {"list", "short", "source-outputs"});
        return int(streams.count('\n') - streams.count("module-remap-source"));
    }
};

TEST_F(HoldingToTalkIntoTheMicrophone, TheNoteHoldsTheToneFromThePressToTheRelease)
{
    openPrivateChat();
    const auto button = rectOf("Hold to talk").center().toPoint();
    QTest::mouseMove(&window(), button);
    QElapsedTimer hold;
    hold.start();
    // While the Clock stands the press cannot be told from a click, and the microphone opens all the same.
    Clock::freeze();
    QTest::mousePress(&window(), Qt::LeftButton, {}, button);
    EXPECT_EVENTUALLY(recordings(), 1);
    Clock::reset();
    // Until the microphone's first sound the panel says that it is opening it.
    item("voicePanel > Release to send");
    const auto opening = hold.elapsed();
    item("voicePanel > 00:03");
    const auto held = hold.elapsed();
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, button);
    ASSERT_EVENTUALLY(sent(), SizeIs(1));

    const auto voice = sent()[0].content.value("voice").toObject();
    const auto path = devserver::uploadFile(server.backend(), QUrl(voice["url"].toString()).path());
    const auto pcm = runProgram("ffmpeg", {"-v", "error", "-i", path, "-f", "s16le", "-ac", "1", "-"});
    const std::span samples(reinterpret_cast<const qint16*>(pcm.constData()), size_t(pcm.size() / 2));
    const auto heard = qint64(samples.size()) * 1000 / sampleRate;
    EXPECT_GE(heard, 3000) << "the panel counted three seconds";
    EXPECT_GE(heard, held - opening) << "the note lost more than the microphone's own start";
    EXPECT_GE(voice["duration"].toInt(), heard - 50);

    // The tone is there from the first frames: a tenth of a second holds 44 of its waves.
    int waves = 0;
    for (size_t index = 1; index < std::min<size_t>(samples.size(), sampleRate / 10); ++index)
        waves += samples[index - 1] < 8000 && samples[index] >= 8000;
    EXPECT_NEAR(waves, 44, 3);
}

} // namespace
} // namespace jorvex
