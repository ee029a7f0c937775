/*
 * Decodes each bundled sound with the ffmpeg program and checks its length, loudness, quiet end
 * and uniqueness.
 */
#include "support/Testing.h"

#include <QProcess>

#include <span>

namespace jorvex {
namespace {

constexpr int sampleRate = 16000;

QByteArray decoded(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QProcess ffmpeg;
    // The sound goes in through standard input, since another process cannot open a Qt resource
    // path.
    ffmpeg.start("ffmpeg", {"-f", "mp3", "-i", "-", "-f", "s16le", "-ar", QString::number(sampleRate), "-"});
    ffmpeg.write(file.readAll());
    ffmpeg.closeWriteChannel();
    ffmpeg.waitForFinished(60'000);
    return ffmpeg.readAllStandardOutput();
}

int peakOf(std::span<const qint16> samples)
{
    const auto [low, high] = std::ranges::minmax(samples);
    // Negating promotes to int, so -32768 becomes 32768 without overflow.
    return std::max<int>(-low, high);
}

TEST(Sounds, EveryToneIsItsOwnAudibleUnclippedAndEndsInSilence)
{
    QSet<QByteArray> tones;
    for (const auto& file : QDir(":/assets/sounds").entryInfoList()) {
        SCOPED_TRACE(qPrintable(file.fileName()));
        const auto bytes = decoded(file.filePath());
        const std::span samples(reinterpret_cast<const qint16*>(bytes.constData()), bytes.size() / 2);
        // More than 3200 and fewer than 112000 samples; stopping here also keeps last(16) within
        // the data.
        ASSERT_THAT(samples.size(), AllOf(Gt(sampleRate / 5), Lt(sampleRate * 7)));
        EXPECT_THAT(peakOf(samples), AllOf(Gt(8'000), Lt(30'000)));
        EXPECT_LT(peakOf(samples.last(16)), 500);
        tones.insert(bytes);
    }
    // Identical sounds collapse in the set and lower the count.
    EXPECT_EQ(tones.size(), 30);
}

} // namespace
} // namespace jorvex
