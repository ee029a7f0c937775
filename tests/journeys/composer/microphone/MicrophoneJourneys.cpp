#include "../ComposerJourney.h"
#include "support/host/Host.h"
#include "tools/devserver/Uploads.h"

#include <QDir>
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

    /// The threads beside those of the thread pools, which grow to their bounds as the work comes and go
    /// again when idle.
    static int ownThreads()
    {
        int threads = 0;
        for (const auto& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile name("/proc/self/task/" + task + "/comm");
            threads += name.open(QIODevice::ReadOnly) && !name.readAll().startsWith("Thread (pooled)");
        }
        return threads;
    }

    /// The open files beside the one that wakes each thread's event loop.
    static int openFiles()
    {
        int files = 0;
        for (const auto& entry :
             QDir("/proc/self/fd").entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
            files += entry.symLinkTarget() != "anon_inode:[eventfd]" &&
                     !entry.symLinkTarget().endsWith("[eventfd]");
        return files;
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

TEST_F(HoldingToTalkIntoTheMicrophone, ManyHoldsAndClicksLeaveNoMicrophoneOpenAndNothingGrowing)
{
    openPrivateChat();
    const auto button = rectOf("Hold to talk").center().toPoint();
    struct Footprint {
        int threads, files;
    };
    const auto footprint = [] { return Footprint{ownThreads(), openFiles()}; };
    // Each round a note is held until the panel counts a second and sent, then the button is only clicked,
    // which opens the microphone at the press as well; each must close it again.
    constexpr int rounds = 14, warmUp = 4;
    std::optional<Footprint> start;
    for (int round = 1; round <= rounds; ++round) {
        QTest::mouseMove(&window(), button);
        QTest::mousePress(&window(), Qt::LeftButton, {}, button);
        ASSERT_EVENTUALLY(recordings(), 1) << "round " << round;
        item("voicePanel > 00:01");
        QTest::mouseRelease(&window(), Qt::LeftButton, {}, button);
        ASSERT_EVENTUALLY(sent(), SizeIs(round));
        ASSERT_EVENTUALLY(recordings(), 0) << "round " << round;

        QTest::mouseClick(&window(), Qt::LeftButton, {}, button);
        ASSERT_EVENTUALLY(recordings(), 0) << "round " << round << ", a click";
        if (round == warmUp)
            start = footprint();
    }
    EXPECT_THAT(sent(), SizeIs(rounds)) << "a click sends nothing";
    const auto end = footprint();
    std::cout << "after " << warmUp << " rounds: " << start->threads << " threads, " << start->files
              << " files; after " << rounds << ": " << end.threads << ", " << end.files << std::endl;
    EXPECT_EQ(end.threads, start->threads);
    EXPECT_EQ(end.files, start->files);
}

} // namespace
} // namespace jorvex
