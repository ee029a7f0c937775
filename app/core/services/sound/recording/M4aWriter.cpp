/*
 * Cuts a stream of mono float samples into frames of the size the encoder wants, encodes them with
 * FFmpeg and muxes the packets into a file. The order is open(), any number of write() calls, then
 * finish(), which drains the encoder and completes the container. One flag, intact_, ties them
 * together: it turns true only when open() succeeds, and the first failure clears it, after which
 * write() drops its input and finish() returns false.
 */
#include "core/services/sound/recording/M4aWriter.h"

#include <QScopeGuard>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace jorvex {
namespace {

constexpr int bitRate = 64'000;

} // namespace

M4aWriter::~M4aWriter()
{
    avcodec_free_context(&encoder_);
    if (container_)
        avio_closep(&container_->pb);
    avformat_free_context(container_);
}

bool M4aWriter::open(const QString& path)
{
    av_log_set_level(AV_LOG_QUIET);
    // The explicit protocol keeps FFmpeg from reading a colon in the path as the end of a protocol
    // name.
    const QByteArray address = "file:" + path.toUtf8();
    if (!openEncoder() || avformat_alloc_output_context2(&container_, nullptr, "ipod", address.data()) < 0)
        return false;
    const auto* stream = avformat_new_stream(container_, nullptr);
    // The encoder is already open here, so the stream's parameters include the codec header that
    // it produced; the container's header needs them.
    intact_ = stream && avcodec_parameters_from_context(stream->codecpar, encoder_) >= 0 &&
              avio_open(&container_->pb, address.data(), AVIO_FLAG_WRITE) >= 0 &&
              avformat_write_header(container_, nullptr) >= 0;
    return intact_;
}

void M4aWriter::write(std::span<const float> samples)
{
    if (!intact_)
        return;
    pending_.insert(pending_.end(), samples.begin(), samples.end());
    const auto frameSize = size_t(encoder_->frame_size);
    std::span<const float> rest = pending_;
    // With a frame size of 1024, 2500 pending samples give two frames and leave 452 for the next
    // call.
    for (; intact_ && rest.size() >= frameSize; rest = rest.subspan(frameSize))
        intact_ = encode(rest.first(frameSize));
    // The rest is a view into pending_, so the vector may change only once the loop is over.
    pending_.erase(pending_.begin(), pending_.end() - std::ssize(rest));
}

bool M4aWriter::finish()
{
    // The order matters: the short last frame, the flush, the trailer, the close. Only the last
    // frame may be shorter than the frame size. Because the flag is cleared first, a second call
    // returns false and touches nothing.
    return std::exchange(intact_, false) && (pending_.empty() || encode(pending_)) && send(nullptr) &&
           av_write_trailer(container_) >= 0 && avio_closep(&container_->pb) >= 0;
}

bool M4aWriter::openEncoder()
{
    const auto* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    encoder_ = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!encoder_)
        return false;
    encoder_->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder_->sample_rate = sampleRate;
    encoder_->time_base = {1, sampleRate};
    encoder_->bit_rate = bitRate;
    // An m4a file keeps the codec's configuration in its header, not in the packets.
    encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_channel_layout_default(&encoder_->ch_layout, 1);
    return avcodec_open2(encoder_, codec, nullptr) >= 0;
}

bool M4aWriter::encode(std::span<const float> samples)
{
    auto* frame = av_frame_alloc();
    const auto release = qScopeGuard([&] { av_frame_free(&frame); });
    if (!frame)
        return false;
    frame->format = encoder_->sample_fmt;
    frame->ch_layout = encoder_->ch_layout;
    frame->nb_samples = int(samples.size());
    // The time base is one sample, so the count of samples sent so far is the timestamp.
    frame->pts = samplesWritten_;
    if (av_frame_get_buffer(frame, 0) < 0)
        return false;
    std::ranges::copy(samples, reinterpret_cast<float*>(frame->data[0]));
    samplesWritten_ += frame->nb_samples;
    return send(frame);
}

bool M4aWriter::send(const AVFrame* frame)
{
    auto* packet = av_packet_alloc();
    const auto release = qScopeGuard([&] { av_packet_free(&packet); });
    if (!packet || avcodec_send_frame(encoder_, frame) < 0)
        return false;
    int status = 0;
    while ((status = avcodec_receive_packet(encoder_, packet)) >= 0) {
        // The muxer may have picked another time base for the stream than the encoder's.
        av_packet_rescale_ts(packet, encoder_->time_base, container_->streams[0]->time_base);
        if (av_interleaved_write_frame(container_, packet) < 0)
            return false;
    }
    // Either the encoder wants more input or, after a flush, it has given its last packet; other
    // codes are failures.
    return status == AVERROR(EAGAIN) || status == AVERROR_EOF;
}

} // namespace jorvex
