#include "support/rtc/Listening.h"

#include "support/Testing.h"

#include <QColor>
#include <QProcess>

#include <algorithm>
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

/// The amplitude of one frequency in the samples, by the Goertzel recurrence.
double levelOf(const std::vector<qint16>& samples, double frequency)
{
    const double coefficient = 2 * std::cos(2 * M_PI * frequency / 48000);
    double last = 0;
    double beforeLast = 0;
    for (const auto sample : samples) {
        const double next = sample + coefficient * last - beforeLast;
        beforeLast = last;
        last = next;
    }
    const double power = last * last + beforeLast * beforeLast - coefficient * last * beforeLast;
    return 2 * std::sqrt(std::max(power, 0.0)) / double(samples.size());
}

/// Below this amplitude a tone is not heard: what the codec smears around, or a silence.
constexpr double audible = 50;

} // namespace

Heard listenTo(const QString& sink)
{
    return hearing(recordSecond(sink));
}

Heard hearing(const std::vector<qint16>& samples)
{
    const auto count = qsizetype(samples.size());
    if (count < 4800)
        return {};
    double energy = 0;
    for (const auto sample : samples)
        energy += double(sample) * sample;
    // The strongest tone of the spectrum, not the count of zero crossings: a loaded machine leaves gaps and
    // seams in what plays, which move the crossings but not the tone.
    Heard heard{.rms = std::sqrt(energy / double(count))};
    double strongest = 0;
    for (double frequency = 50; frequency <= 2000; frequency += 1) {
        if (const auto level = levelOf(samples, frequency); level > strongest) {
            strongest = level;
            heard.frequency = frequency;
        }
    }
    if (strongest < audible)
        heard.frequency = 0;
    return heard;
}

std::vector<double> toneLevels(const QString& sink, const std::vector<double>& frequencies)
{
    const auto samples = recordSecond(sink);
    std::vector<double> levels;
    for (const auto frequency : frequencies) {
        levels.push_back(samples.size() < 4800 ? 0 : levelOf(samples, frequency));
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
