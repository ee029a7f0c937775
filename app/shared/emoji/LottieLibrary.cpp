#include "shared/emoji/LottieLibrary.h"

#include "core/async/Await.h"

#include <QFile>

#include <cmath>

#include <rlottie.h>

namespace jorvex {
namespace {

constexpr qsizetype cacheBytes = 32 << 20;
constexpr size_t largestSide = 4096;

QByteArray readAsset(const QString& asset)
{
    QFile file(":/" + asset);
    // A server's sticker catalogue names some of the files.
    if (asset.contains("..") || !asset.endsWith(".json") || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

LottieFrames drawLottie(const QByteArray& json, const QString& name, int pixels, size_t mostFrames)
{
    const auto animation =
        rlottie::Animation::loadFromData(json.toStdString(), name.toStdString(), {}, false);
    if (!animation)
        return {};
    size_t width = 0;
    size_t height = 0;
    animation->size(width, height);
    // A size that no canvas holds, or a frame rate that never moves on, cannot be played.
    const auto rate = animation->frameRate();
    if (width == 0 || height == 0 || width > largestSide || height > largestSide || !std::isfinite(rate) ||
        rate < 1)
        return {};

    // rlottie samples pictures coarsely, so it draws larger than the animation's own size and Qt scales down.
    const QSize natural{int(width), int(height)};
    // A long, thin animation keeps at least a pixel across.
    const auto wanted =
        natural.scaled(natural.boundedTo({pixels, pixels}), Qt::KeepAspectRatio).expandedTo({1, 1});
    QImage canvas(natural.expandedTo(wanted * 2), QImage::Format_ARGB32_Premultiplied);
    const rlottie::Surface surface(reinterpret_cast<uint32_t*>(canvas.bits()), canvas.width(),
                                   canvas.height(), canvas.bytesPerLine());

    LottieFrames frames{.period = Duration(std::max(1, qRound(1000 / rate)))};
    for (size_t frame = 0; frame < std::min(animation->totalFrame(), mostFrames); ++frame) {
        canvas.fill(Qt::transparent);
        animation->renderSync(frame, surface);
        frames.images.append(canvas.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return frames;
}

namespace {

LottieFrames draw(const QString& asset, int pixels, size_t mostFrames)
{
    const auto json = readAsset(asset);
    return json.isEmpty() ? LottieFrames() : drawLottie(json, asset, pixels, mostFrames);
}

} // namespace

const Provider<LottieLibrary> lottieLibraryProvider{Lifetime::process};

LottieLibrary::LottieLibrary() : recent_(cacheBytes)
{
    // rlottie keeps process-wide state that is not made for several threads.
    thread_.setMaxThreadCount(1);
}

LottieLibrary::~LottieLibrary()
{
    thread_.clear();
}

Task<LottieFrames> LottieLibrary::frames(QString asset, int pixels, std::function<bool()> isWanted)
{
    const auto key = asset + '@' + QString::number(pixels);
    SerialQueue::Turn turn;
    if (!recent_.contains(key))
        turn = co_await turns_.enter();
    if (const auto* frames = recent_.object(key))
        co_return *frames;
    if (isWanted && !isWanted())
        co_return {};

    const auto frames = co_await inBackground([=] { return draw(asset, pixels, SIZE_MAX); }, &thread_);
    if (!frames.images.isEmpty())
        recent_.insert(key, new LottieFrames(frames),
                       frames.images.size() * frames.images.first().sizeInBytes());
    co_return frames;
}

Task<QImage> LottieLibrary::firstFrame(const QString& asset, int pixels)
{
    return inBackground([=] { return draw(asset, pixels, 1).images.value(0); }, &thread_);
}

} // namespace jorvex
