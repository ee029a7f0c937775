#pragma once

#include <QString>

#include <memory>
#include <span>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;

namespace jorvex {

/// Encodes mono samples to AAC-LC as they come, into an m4a file.
class M4aWriter {
public:
    static constexpr int sampleRate = 44'100;

    M4aWriter() = default;
    ~M4aWriter();
    Q_DISABLE_COPY_MOVE(M4aWriter)

    bool open(const QString& path);
    void write(std::span<const float> samples);
    /// Tells whether everything since open() has reached the file.
    bool finish();

private:
    bool openEncoder();
    bool encode(std::span<const float> samples);
    /// Null flushes the encoder.
    bool send(const AVFrame* frame);

    AVFormatContext* container_ = nullptr;
    AVCodecContext* encoder_ = nullptr;
    /// Less than one frame of the encoder.
    std::vector<float> pending_;
    qint64 samplesWritten_ = 0;
    bool intact_ = false;
};

} // namespace jorvex
