#pragma once

#include <QIODevice>

#include <algorithm>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace jorvex::host {

/// Owns an FFmpeg object whose free function takes the address of its pointer.
template <auto free>
struct FreeWith {
    void operator()(auto* object) const { free(&object); }
};
template <class T, auto free>
using Owned = std::unique_ptr<T, FreeWith<free>>;
using Frame = Owned<AVFrame, av_frame_free>;

/// Decodes one stream of a media file. It reads nothing but the given device: whatever other files or
/// addresses the contents name stay closed.
class Decoder {
public:
    /// Opens the main stream of that type; isOpen() tells whether there is one that can be decoded.
    Decoder(QIODevice& input, AVMediaType type);

    bool isOpen() const { return stream_ != nullptr; }
    const AVStream& stream() const { return *stream_; }

    /// Goes to the last key frame before the timestamp, if the container allows.
    void seek(int64_t timestamp);
    /// Null at the end of the stream, and on an error.
    Frame nextFrame();
    /// Whether every frame has been delivered.
    bool isAtEnd() const { return atEnd_; }

private:
    static void freeIo(AVIOContext** io);

    bool openContainer(QIODevice& input);
    void openStream(AVMediaType type);
    bool sendNextPacket();

    Owned<AVIOContext, freeIo> io_;
    Owned<AVFormatContext, avformat_close_input> container_;
    Owned<AVCodecContext, avcodec_free_context> codec_;
    const AVStream* stream_ = nullptr;
    bool atEnd_ = false;
};

/// The longest side of a video that is decoded at all.
inline constexpr int maxFrameSide = 8192;

} // namespace jorvex::host
