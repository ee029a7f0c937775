/*
 * Records the default input device into an m4a file. The audio source pushes 16-bit samples into
 * writeData(), which turns them into floats, tracks the peak for the level meter, counts them for
 * the elapsed time and hands them to the writer.
 */
#include "core/services/sound/Devices.h"
#include "core/services/sound/recording/M4aWriter.h"

#include <QAudioSource>
#include <QMediaDevices>
#include <QtEndian>

#include <cmath>

namespace jorvex {
namespace {

constexpr float fullScale = 32768;
/// The level is the peak of about a tenth of a second.
constexpr int levelWindow = M4aWriter::sampleRate / 10;

/// Both PulseAudio and Windows convert to this from whatever the device delivers.
QAudioFormat recordingFormat()
{
    QAudioFormat format;
    format.setSampleRate(M4aWriter::sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

/// The device that the audio source writes its samples to.
class SystemMicrophone : public QIODevice, public Microphone {
public:
    explicit SystemMicrophone(const QAudioDevice& device) : source_(device, recordingFormat()) {}

    bool start(const QString& path) override
    {
        // Unbuffered, so that QIODevice adds no buffer of its own to the path.
        if (!file_.open(path) || !open(WriteOnly | Unbuffered))
            return false;
        source_.start(this);
        return source_.error() == QAudio::NoError;
    }

    // A level of 0.5 gives about -6 dB. Until the first window is full, and after a silent one,
    // the level is 0 and the result is minus infinity.
    double decibels() const override { return 20 * std::log10(level_); }

    std::chrono::milliseconds captured() const override
    {
        // Multiplying first keeps the fraction: 22050 samples give 500 ms.
        return std::chrono::milliseconds(sampleCount_ * 1000 / M4aWriter::sampleRate);
    }

    bool finish() override
    {
        // The source stops first, so that no samples arrive once the file is being completed.
        source_.stop();
        return file_.finish();
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* bytes, qint64 size) override
    {
        std::vector<float> samples(size_t(size) / sizeof(qint16));
        for (size_t index = 0; index < samples.size(); ++index) {
            // Dividing by 32768 maps -32768 to -1 and 16384 to 0.5.
            samples[index] = qFromUnaligned<qint16>(bytes + index * sizeof(qint16)) / fullScale;
            peak_ = std::max(peak_, std::abs(samples[index]));
            if (++sampleCount_ % levelWindow == 0)
                level_ = std::exchange(peak_, 0.0f);
        }
        file_.write(samples);
        // Only whole samples count as taken: of 5 bytes, 4.
        return qint64(samples.size() * sizeof(qint16));
    }

private:
    M4aWriter file_;
    qint64 sampleCount_ = 0;
    float peak_ = 0;
    float level_ = 0;
    // Declared last and so destroyed first, while the writer and the counters still exist.
    QAudioSource source_;
};

} // namespace
} // namespace jorvex

void jorvex_open_microphone(std::unique_ptr<jorvex::Microphone>& microphone)
{
    // Without an input device the caller's pointer stays as it was.
    if (const auto device = QMediaDevices::defaultAudioInput(); !device.isNull())
        microphone = std::make_unique<jorvex::SystemMicrophone>(device);
}
