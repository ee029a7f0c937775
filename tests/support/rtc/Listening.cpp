#include "support/rtc/Listening.h"

#include "support/Testing.h"

#include <QColor>
#include <QProcess>

#include <cmath>

namespace jorvex {

namespace {

/// A second of what the sink plays, after the first half second, which may still hold what played before.
std::vector<qint16> recordSecond(const QString& sink)
{
    QProcess recorder;
    recorder.start("parec", {"--device=" + sink + ".monitor", "--raw", "--format=s16le", "--rate=48000",
                             "--channels=1", "--latency-msec=20"});
    recorder.waitForStarted();
    QByteArray bytes;
    waitUntil(
        [&] {
            bytes += recorder.readAllStandardOutput();
            return bytes.size() >= 48000 * 2 * 3 / 2;
        },
        5s);
    recorder.kill();
    recorder.waitForFinished();
    const auto samples = bytes.mid(48000, 48000 * 2);
    const auto* data = reinterpret_cast<const qint16*>(samples.constData());
    return {data, data + samples.size() / 2};
}

} // namespace

Heard listenTo(const QString& sink)
{
    const auto samples = recordSecond(sink);
    const auto count = qsizetype(samples.size());
    if (count < 4800)
        return {};
    double energy = 0;
    int crossings = 0;
    for (qsizetype index = 0; index < count; ++index) {
        energy += double(samples[index]) * samples[index];
        if (index > 0 && (samples[index - 1] < 0) != (samples[index] < 0))
            ++crossings;
    }
    const double seconds = double(count) / 48000;
    return {.frequency = crossings / 2.0 / seconds, .rms = std::sqrt(energy / double(count))};
}

std::vector<double> toneLevels(const QString& sink, const std::vector<double>& frequencies)
{
    const auto samples = recordSecond(sink);
    std::vector<double> levels;
    for (const auto frequency : frequencies) {
        // The sine and cosine parts of the signal at that frequency, over whole samples of a second.
        double real = 0, imaginary = 0;
        for (size_t index = 0; index < samples.size(); ++index) {
            const auto phase = 2 * M_PI * frequency * double(index) / 48000;
            real += samples[index] * std::cos(phase);
            imaginary += samples[index] * std::sin(phase);
        }
        levels.push_back(samples.size() < 4800 ? 0
                                               : 2 * std::hypot(real, imaginary) / double(samples.size()));
    }
    return levels;
}

::testing::AssertionResult playsOnly(const QString& sink, const std::vector<double>& present,
                                     const std::vector<double>& absent)
{
    // A tone is in the mix well above this; one that is not leaves only what the codec smears around.
    constexpr double heard = 500;
    constexpr double silent = 150;
    auto pitches = present;
    pitches.insert(pitches.end(), absent.begin(), absent.end());
    std::vector<double> levels;
    const auto matches = waitUntil(
        [&] {
            levels = toneLevels(sink, pitches);
            for (size_t index = 0; index < levels.size(); ++index)
                if (index < present.size() ? levels[index] <= heard : levels[index] >= silent)
                    return false;
            return true;
        },
        15s);
    if (matches)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << sink.toStdString() << " plays";
    for (size_t index = 0; index < levels.size(); ++index)
        failure << ' ' << pitches[index] << " Hz at " << int(levels[index])
                << (index < present.size() ? " (wanted)" : "");
    return failure;
}

QString pictureKind(const QImage& frame)
{
    if (frame.isNull())
        return "none";
    const auto at = [&](double x, double y) {
        return QColor(frame.pixel(int(x * frame.width()), int(y * frame.height())));
    };
    const auto near = [](QColor color, int red, int green, int blue) {
        return std::abs(color.red() - red) < 40 && std::abs(color.green() - green) < 40 &&
               std::abs(color.blue() - blue) < 40;
    };
    // The bars run from white through yellow, cyan, green, magenta and red to blue.
    if (near(at(0.07, 0.3), 255, 255, 255) && near(at(0.21, 0.3), 255, 255, 0) &&
        near(at(0.36, 0.3), 0, 255, 255))
        return "smpte";
    if (near(at(0.02, 0.02), 0, 0, 0) && near(at(0.98, 0.98), 0, 0, 0))
        return "ball";
    return "other";
}

} // namespace jorvex
