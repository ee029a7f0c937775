/*
 * Moves pictures between the application and the system clipboard through the host channel. A copy
 * fetches the picture's bytes, has clipboardPayload() decode and re-encode them in the background,
 * and sends the result with clipboardCall(), which also serves reading. The task of the newest
 * copy is kept in lastCopyProvider, where imageCopySettled() finds it.
 */
#include "shared/files/DesktopClipboard.h"

#include "channel/Names.h"
#include "core/async/Await.h"
#include "core/platform/HostChannels.h"
#include "core/services/media/PrivateMedia.h"
#include "core/services/media/images/MediaImage.h"
#include "core/utils/GifHeader.h"

namespace jorvex {
namespace {

constexpr qint64 maxPixels = 24'000'000;
constexpr std::array busyPauses{25ms, 50ms, 100ms};

struct LastCopy {
    Task<> task = readyTask();
};
const Provider<LastCopy> lastCopyProvider{Lifetime::account};

/// Tries again while another program holds the clipboard. Bound to the container, whose services it uses.
Task<QVariant> clipboardCall(Container*, QString method, QVariant argument = {})
{
    auto result = co_await hostChannelsProvider().invoke(channel::clipboardChannel, method, argument);
    // At most four calls are made, with pauses of 25, 50 and 100 ms between them. Success or any
    // other error ends the loop at once.
    for (const auto pause : busyPauses) {
        if (result.errorCode != "busy")
            break;
        co_await delay(pause);
        result = co_await hostChannelsProvider().invoke(channel::clipboardChannel, method, argument);
    }
    if (!result.isSuccess())
        throw std::runtime_error(result.errorCode.isEmpty() ? "Clipboard unavailable"
                                                            : result.errorCode.toStdString());
    co_return result.value;
}

/// The host's "write" argument. It blocks.
QVariantMap clipboardPayload(QByteArray bytes)
{
    const auto refuse = [](const char* why) { throw MediaError(MediaError::Kind::format, why); };
    QBuffer source(&bytes);
    QImageReader reader(&source);
    reader.setAutoTransform(true);
    // Checked before read() decodes the pixels, which could take far more memory than the file.
    // 6000 x 4000 is exactly 24,000,000 and passes; 6000 x 4001 is refused. An unknown size is -1
    // x -1, whose product of 1 passes, and leaves the verdict to read().
    if (bytes.size() > PrivateMedia::memoryLimit ||
        qint64(reader.size().width()) * reader.size().height() > maxPixels)
        refuse("Picture too large");
    const auto image = reader.read();

    QBuffer png;
    if (image.isNull() || !image.save(&png, "png") || png.size() > PrivateMedia::memoryLimit)
        refuse("Picture could not be copied");
    const auto pixels = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QVariantMap payload{
        {"png", png.data()},
        {"rgba", QByteArray(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes())},
        {"width", image.width()},
        {"height", image.height()}};
    if (hasGifHeader(bytes))
        payload.insert("gif", bytes);
    return payload;
}

Task<> copy(Container* container, MediaImage image, std::function<bool()> stillWanted)
{
    const auto bytes = co_await mediaImageBytes(image);
    if (stillWanted && !stillWanted())
        co_return;
    const auto payload = co_await inBackground([bytes] { return clipboardPayload(bytes); });
    // Asked again because the encoding takes time too; once the write has begun, the copy can't be
    // called off.
    if (stillWanted && !stillWanted())
        co_return;
    if (!(co_await clipboardCall(container, "write", payload)).toBool())
        throw std::runtime_error("Clipboard unavailable");
}

} // namespace

QString clipboardImageExtension(QByteArrayView bytes)
{
    if (hasGifHeader(bytes))
        return "gif";
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return "jpg";
    // The length test must come first: sliced(8) needs at least 8 bytes, and the "WEBP" mark fills
    // bytes 8 to 11.
    return bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.sliced(8).startsWith("WEBP") ? "webp"
                                                                                                : "png";
}

Task<QByteArray> readDesktopImage()
{
    co_return (co_await clipboardCall(&appContainer(), "read")).toByteArray();
}

Task<> copyDesktopImage(MediaReference source, std::function<bool()> stillWanted, bool preferCache)
{
    const auto session = source.isPrivate() ? MediaSession::current() : nullptr;
    return lastCopyProvider().task = copy(
               &appContainer(), {.source = source, .cache = preferCache, .session = session}, stillWanted);
}

Task<bool> imageCopySettled()
{
    const auto copying = lastCopyProvider().task;
    try {
        // A copy that is already over isn't awaited, so even one that failed gives true here; only
        // a failure during the wait gives false.
        if (!copying.isDone())
            co_await copying;
        co_return true;
    } catch (const std::exception&) {
        co_return false;
    }
}

} // namespace jorvex
