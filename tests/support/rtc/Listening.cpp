#include "support/rtc/Listening.h"

#include "support/Testing.h"

#include <QColor>
#include <QProcess>

#include <cmath>

namespace jorvex {

Heard listenTo(const QString& sink)
{
    QProcess recorder;
    recorder.start("parec", {"--device=" + sink + ".monitor", "--raw", "--format=s16le", "--rate=48000",
                             "--channels=1", "--latency-msec=20"});
    recorder.waitForStarted();
    QByteArray bytes;
    // The first part may still hold what played before.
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
    const auto count = samples.size() / 2;
    if (count < 4800)
        return {};
    double energy = 0;
    int crossings = 0;
    for (qsizetype index = 0; index < count; ++index) {
        energy += double(data[index]) * data[index];
        if (index > 0 && (data[index - 1] < 0) != (data[index] < 0))
            ++crossings;
    }
    const double seconds = double(count) / 48000;
    return {.frequency = crossings / 2.0 / seconds, .rms = std::sqrt(energy / double(count))};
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
