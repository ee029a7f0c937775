#include "host/jobs/Exports.h"
#include "host/jobs/media/Decoder.h"

#include <QTransform>

#include <cmath>

extern "C" {
#include <libavutil/display.h>
#include <libswscale/swscale.h>
}

namespace jorvex::host {
namespace {

/// Bounds the work for a video whose key frames lie far apart.
constexpr int maxDecodedFrames = 300;

/// The first frame at or after the position, or the last one of a video that ends before it.
Frame frameAt(Decoder& decoder, qint64 positionMs)
{
    const auto& stream = decoder.stream();
    const auto start = stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
    const auto timestamp = av_sat_add64(start, av_rescale_q(positionMs, {1, 1000}, stream.time_base));
    // Seeking without an index may land after the only key frame, and the start is near enough to decode to.
    if (constexpr qint64 nearStartMs = 1000; positionMs > nearStartMs)
        decoder.seek(timestamp);

    Frame latest;
    for (int count = 0; count < maxDecodedFrames; ++count) {
        auto frame = decoder.nextFrame();
        if (!frame)
            break;
        latest = std::move(frame);
        if (latest->best_effort_timestamp >= timestamp)
            break;
    }
    return latest;
}

QSize shrunk(QSize size, int longestSide)
{
    const int longest = std::max(size.width(), size.height());
    if (longest <= longestSide)
        return size;
    return QSize(size.width() * longestSide / longest, size.height() * longestSide / longest)
        .expandedTo({1, 1});
}

QImage toImage(const AVFrame& frame, QSize size)
{
    const std::unique_ptr<SwsContext, decltype(&sws_freeContext)> scaler(
        sws_getContext(frame.width, frame.height, AVPixelFormat(frame.format), size.width(), size.height(),
                       AV_PIX_FMT_RGB32, SWS_AREA, nullptr, nullptr, nullptr),
        sws_freeContext);
    // The scaler writes whole vectors, so it needs FFmpeg's own padded rows.
    const Frame scaled(av_frame_alloc());
    if (!scaler || !scaled || sws_scale_frame(scaler.get(), scaled.get(), &frame) < 0)
        return {};
    return QImage(scaled->data[0], size.width(), size.height(), scaled->linesize[0], QImage::Format_RGB32)
        .copy();
}

/// Phones store a video as the sensor lay, with a note of how to turn it.
QTransform uprighting(const AVStream& stream)
{
    const auto* matrix = av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    const double degrees = matrix ? av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix)) : 0;
    return std::isnan(degrees) ? QTransform() : QTransform().rotate(-90 * std::round(degrees / 90));
}

} // namespace
} // namespace jorvex::host

void jorvex_video_frame(QIODevice& video, qint64 positionMs, int longestSide, QImage& frame)
{
    using namespace jorvex::host;

    Decoder decoder(video, AVMEDIA_TYPE_VIDEO);
    if (!decoder.isOpen())
        return;
    if (const auto decoded = frameAt(decoder, positionMs)) {
        frame = toImage(*decoded, shrunk({decoded->width, decoded->height}, longestSide))
                    .transformed(uprighting(decoder.stream()));
    }
}
