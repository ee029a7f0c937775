#include "host/jobs/media/Decoder.h"

namespace jorvex::host {
namespace {

constexpr int ioBufferBytes = 32 * 1024;
/// Containers that hold their own media. Playlists and the like refer to other files.
constexpr char containers[] = "mov,matroska,avi,asf,flv,mpeg,mpegts,ogg,wav,mp3,aac,flac,amr,caf,aiff";

int readFrom(void* device, uint8_t* buffer, int size)
{
    const auto count = static_cast<QIODevice*>(device)->read(reinterpret_cast<char*>(buffer), size);
    if (count < 0)
        return AVERROR(EIO);
    return count == 0 ? AVERROR_EOF : static_cast<int>(count);
}

int64_t seekIn(void* opaque, int64_t offset, int whence)
{
    auto& device = *static_cast<QIODevice*>(opaque);
    if (whence == AVSEEK_SIZE)
        return device.size();
    if (whence == SEEK_END)
        offset += device.size();
    else if (whence != SEEK_SET)
        return AVERROR(EINVAL);
    return offset >= 0 && offset <= device.size() && device.seek(offset) ? offset : AVERROR(EIO);
}

bool hasOversizedVideo(const AVFormatContext& container)
{
    return std::any_of(container.streams, container.streams + container.nb_streams,
                       [](const AVStream* stream) {
                           return std::max(stream->codecpar->width, stream->codecpar->height) > maxFrameSide;
                       });
}

} // namespace

Decoder::Decoder(QIODevice& input, AVMediaType type)
{
    [[maybe_unused]] static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    if (openContainer(input))
        openStream(type);
}

void Decoder::freeIo(AVIOContext** io)
{
    av_freep(&(*io)->buffer);
    avio_context_free(io);
}

bool Decoder::openContainer(QIODevice& input)
{
    if (auto* buffer = static_cast<uint8_t*>(av_malloc(ioBufferBytes)))
        io_.reset(avio_alloc_context(buffer, ioBufferBytes, 0, &input, readFrom, nullptr, seekIn));
    auto* container = io_ ? avformat_alloc_context() : nullptr;
    if (!container)
        return false;
    container->pb = io_.get();
    container->format_whitelist = av_strdup(containers);
    container->protocol_whitelist = av_strdup("none");
    if (avformat_open_input(&container, "", nullptr, nullptr) < 0)
        return false;
    container_.reset(container);
    // Most containers state the frame size in their header; the others show it only once probed.
    return !hasOversizedVideo(*container) && avformat_find_stream_info(container, nullptr) >= 0 &&
           !hasOversizedVideo(*container);
}

void Decoder::openStream(AVMediaType type)
{
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(container_.get(), type, -1, -1, &codec, 0);
    if (index < 0)
        return;
    const auto* stream = container_->streams[index];
    codec_.reset(avcodec_alloc_context3(codec));
    if (!codec_ || avcodec_parameters_to_context(codec_.get(), stream->codecpar) < 0)
        return;
    codec_->pkt_timebase = stream->time_base;
    codec_->max_pixels = int64_t(maxFrameSide) * maxFrameSide;
    if (avcodec_open2(codec_.get(), codec, nullptr) >= 0)
        stream_ = stream;
}

void Decoder::seek(int64_t timestamp)
{
    if (av_seek_frame(container_.get(), stream_->index, timestamp, AVSEEK_FLAG_BACKWARD) >= 0)
        avcodec_flush_buffers(codec_.get());
}

Frame Decoder::nextFrame()
{
    Frame frame(av_frame_alloc());
    while (frame) {
        const int status = avcodec_receive_frame(codec_.get(), frame.get());
        if (status == 0)
            return frame;
        atEnd_ = status == AVERROR_EOF;
        if (status != AVERROR(EAGAIN) || !sendNextPacket())
            break;
    }
    return {};
}

bool Decoder::sendNextPacket()
{
    const Owned<AVPacket, av_packet_free> packet(av_packet_alloc());
    while (packet) {
        const int status = av_read_frame(container_.get(), packet.get());
        // No packet makes the codec give up the frames that it still holds.
        if (status < 0)
            return status == AVERROR_EOF && avcodec_send_packet(codec_.get(), nullptr) >= 0;
        if (packet->stream_index == stream_->index)
            return avcodec_send_packet(codec_.get(), packet.get()) >= 0;
        av_packet_unref(packet.get());
    }
    return false;
}

} // namespace jorvex::host
