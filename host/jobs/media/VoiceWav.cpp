#include "host/jobs/Exports.h"
#include "host/jobs/media/Decoder.h"

#include <QDataStream>

extern "C" {
#include <libswresample/swresample.h>
}

namespace jorvex::host {
namespace {

constexpr int headerBytes = 44;
constexpr int sampleBits = 16;
constexpr qsizetype maxWavBytes = 24 * 1024 * 1024;
constexpr int maxFrames = 20'000;
constexpr int minSampleRate = 8'000;
constexpr int maxSampleRate = 96'000;

struct PcmFormat {
    int channels = 0;
    int sampleRate = 0;
    AVSampleFormat decodedAs = AV_SAMPLE_FMT_NONE;

    static PcmFormat of(const AVFrame& frame)
    {
        return {frame.ch_layout.nb_channels, frame.sample_rate, AVSampleFormat(frame.format)};
    }
    bool operator==(const PcmFormat&) const = default;
    int blockBytes() const { return channels * sampleBits / 8; }

    /// Lossy codecs decode to floats and have no depth of their own; other depths than 16 bits are refused.
    bool isAccepted() const
    {
        const auto samples = av_get_packed_sample_fmt(decodedAs);
        return (samples == AV_SAMPLE_FMT_S16 || samples == AV_SAMPLE_FMT_FLT) && channels >= 1 &&
               channels <= 2 && sampleRate >= minSampleRate && sampleRate <= maxSampleRate;
    }
};

QByteArray wavHeader(const PcmFormat& format, qsizetype dataBytes)
{
    constexpr quint32 formatBlockBytes = 16;
    constexpr quint16 pcmTag = 1;
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(dataBytes + headerBytes - 8);
    out.writeRawData("WAVEfmt ", 8);
    out << formatBlockBytes << pcmTag << quint16(format.channels) << quint32(format.sampleRate)
        << quint32(format.sampleRate * format.blockBytes()) << quint16(format.blockBytes())
        << quint16(sampleBits);
    out.writeRawData("data", 4);
    out << quint32(dataBytes);
    return header;
}

/// Changes only the sample type, so it gives out exactly as many samples as it takes.
Owned<SwrContext, swr_free> createConverter(const PcmFormat& format)
{
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, format.channels);
    SwrContext* context = nullptr;
    swr_alloc_set_opts2(&context, &layout, AV_SAMPLE_FMT_S16, format.sampleRate, &layout, format.decodedAs,
                        format.sampleRate, 0, nullptr);
    Owned<SwrContext, swr_free> converter(context);
    return converter && swr_init(context) >= 0 ? std::move(converter) : nullptr;
}

bool appendSamples(QByteArray& wav, SwrContext& converter, const AVFrame& frame)
{
    const auto offset = wav.size();
    const auto size = offset + qsizetype(frame.nb_samples) * PcmFormat::of(frame).blockBytes();
    if (size > maxWavBytes)
        return false;
    wav.resize(size);
    auto* target = reinterpret_cast<uint8_t*>(wav.data() + offset);
    return swr_convert(&converter, &target, frame.nb_samples,
                       const_cast<const uint8_t**>(frame.extended_data),
                       frame.nb_samples) == frame.nb_samples;
}

QByteArray decodeToWav(Decoder& decoder)
{
    auto frame = decoder.nextFrame();
    const auto format = frame ? PcmFormat::of(*frame) : PcmFormat();
    const auto converter = format.isAccepted() ? createConverter(format) : nullptr;
    if (!converter)
        return {};

    QByteArray wav(headerBytes, 0);
    for (int count = 0; frame; frame = decoder.nextFrame()) {
        if (++count > maxFrames || PcmFormat::of(*frame) != format || !appendSamples(wav, *converter, *frame))
            return {};
    }
    if (!decoder.isAtEnd() || wav.size() == headerBytes)
        return {};
    wav.replace(0, headerBytes, wavHeader(format, wav.size() - headerBytes));
    return wav;
}

} // namespace
} // namespace jorvex::host

void jorvex_decode_voice(QIODevice& recording, QByteArray& wav)
{
    jorvex::host::Decoder decoder(recording, AVMEDIA_TYPE_AUDIO);
    if (decoder.isOpen())
        wav = jorvex::host::decodeToWav(decoder);
}
