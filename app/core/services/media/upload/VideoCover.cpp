/*
 * Finds a cover for a video by asking the host for a frame and checking that it shows something.
 * If the first frame is late or dark, sampleVideoCover goes through fixed positions under one time
 * limit. It receives the grabbing of frames as a function, so it does not depend on the host. Both
 * ways use videoCoverHasPicture as their test, and cancelling leads to an empty result.
 */
#include "core/services/media/upload/VideoCover.h"

#include "channel/Names.h"
#include "core/async/Await.h"
#include "core/platform/HostChannels.h"
#include "core/services/media/images/ImageDecoding.h"

namespace jorvex {
namespace {

constexpr Duration firstFrameWait = 2s;
constexpr Duration samplingBudget = 4s;
// The very start comes last, as it is the likeliest to be black in a video that fades in.
constexpr std::array samplePoints{500ms, 1500ms, 3000ms, 0ms};
constexpr QSize probeSize(24, 24);
constexpr int nearBlack = 15;

Task<QByteArray> askHost(QVariant arguments)
{
    // The arguments are either a bare path, for the host's own choice of frame, or a map with a
    // path and a position.
    const auto result = co_await hostChannelsProvider().invoke(channel::workerChannel, "jpeg", arguments);
    co_return result.value.toByteArray();
}

} // namespace

Task<QByteArray> desktopVideoCover(QString path, CancelToken cancel)
{
    if (cancel.isCancelled())
        co_return QByteArray();
    const auto first = co_await withDeadline(firstFrameWait, askHost(path));
    if (first && co_await videoCoverHasPicture(*first) && !cancel.isCancelled())
        co_return *first;

    // Many videos fade in from black.
    co_return co_await sampleVideoCover(cancel, [path](Duration position) {
        return askHost(QVariantMap{{"path", path}, {"positionMs", int(position.count())}});
    });
}

Task<QByteArray> sampleVideoCover(CancelToken cancel, FrameGrabber grabFrame)
{
    // One limit covers all positions: if the first frame takes 2.5 seconds, 1.5 remain for the
    // others.
    const auto end = Clock::elapsed() + samplingBudget;
    for (const auto position : samplePoints) {
        if (cancel.isCancelled() || Clock::elapsed() >= end)
            break;
        try {
            const auto frame = co_await withDeadline(end - Clock::elapsed(), grabFrame(position));
            // Without a frame the remaining time is used up, so further positions are not tried.
            if (!frame || cancel.isCancelled())
                break;
            // The size is compared first, which spares decoding a frame that is too large to be
            // used. Such a frame, like a dark one, leads on to the next position.
            if (frame->size() <= largestVideoCover && co_await videoCoverHasPicture(*frame))
                co_return *frame;
        } catch (const std::exception&) {
            // Another point in time may be readable.
        }
    }
    co_return QByteArray();
}

Task<bool> videoCoverHasPicture(QByteArray bytes)
{
    return inBackground([bytes] {
        auto probe = ImageDecoder(bytes, {probeSize, true}).next().image;
        if (probe.isNull())
            return false;
        probe = probe.scaled(probeSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int lit = 0;
        for (int y = 0; y < probe.height(); ++y) {
            for (int x = 0; x < probe.width(); ++x) {
                const auto pixel = probe.pixel(x, y);
                // The brightest channel decides, so a deep blue of (0, 0, 40) counts as lit
                // although its average is below the limit.
                lit += std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > nearBlack;
            }
        }
        // Of the 24 * 24 = 576 pixels at least 6 must be lit: 600 exceeds 576, while 500 does not.
        return lit * 100 > probe.width() * probe.height();
    });
}

} // namespace jorvex
