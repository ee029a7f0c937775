/*
 * Makes large still pictures smaller before they are uploaded. compressImage sorts out what is
 * worth trying, compress decodes and encodes in the background, and saveTemporaryPicture stores
 * the result under a name that is still free. The source file is only read. Where no smaller copy
 * comes about, the caller gets its own path back, so the result need not be a temporary file.
 */
#include "core/services/media/upload/ImageCompressUtil.h"

#include "core/async/Await.h"
#include "core/services/media/PrivateMedia.h"
#include "core/services/media/images/ImageDecoding.h"
#include "core/utils/Directories.h"
#include "core/utils/Log.h"
#include "core/utils/Text.h"

namespace jorvex::ImageCompressUtil {
namespace {

constexpr qint64 threshold = MiB;
constexpr int quality = 85;
/// Bounding the shorter side keeps panoramas and long screenshots legible.
constexpr DecodeBounds sentBounds{{1920, 1920}, true};

QDebug log()
{
    return logLine("ImageCompress");
}

QString saveCopy(const QByteArray& jpeg, const QString& pathStart, qint64 stamp)
{
    // Photos that are sent together can be ready in the same millisecond.
    for (;; ++stamp) {
        QFile file(pathStart + QString("_%1.jpg").arg(stamp));
        // NewOnly makes opening fail on a name that exists, so two tasks cannot write to one file:
        // with 1000 taken, the next try is 1001. If opening fails and no such file exists, another
        // number would not help, and the loop ends with an error.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.exists())
            continue;
        // A partial write counts as a failure, and the flush brings out errors that buffering
        // would hide until the file is closed.
        if (file.isOpen() && file.write(jpeg) == jpeg.size() && file.flush())
            return file.fileName();
        file.remove();
        throw MediaError(MediaError::Kind::file, "Media could not be written");
    }
}

Task<QString> compress(QString path, qint64 length)
{
    const auto original = co_await readLocalFile(path, PrivateMedia::memoryLimit);
    const auto jpeg = co_await inBackground([original] {
        ImageDecoder decoder(original, sentBounds);
        // An animated picture gives an empty result, since a JPEG could hold just one of its
        // frames; the caller then keeps the original.
        return decoder.isAnimated() ? QByteArray() : encodeJpeg(decoder.next().image, quality);
    });
    if (jpeg.isEmpty()) {
        log() << "Failed, using original";
        co_return path;
    }
    // The length is at least the threshold, so the division is sound: 4 MiB down to 1 MiB is
    // logged as -75.0%.
    log() << QString("Done: %1 -> %2 (-%3%)")
                 .arg(sizeUpToMegabytes(length), sizeUpToMegabytes(jpeg.size()))
                 .arg((1 - double(jpeg.size()) / double(length)) * 100, 0, 'f', 1);
    if (jpeg.size() >= length) {
        log() << "Compressed larger, using original";
        co_return path;
    }
    co_return co_await saveTemporaryPicture("compressed", jpeg);
}

} // namespace

Task<QString> saveTemporaryPicture(const QString& kind, const QByteArray& bytes)
{
    // Everything the background work needs is captured by value, because the references may be
    // gone by the time it runs.
    return inBackground([bytes, pathStart = appTempDirectory() + '/' + kind, now = Clock::nowMs()] {
        return saveCopy(bytes, pathStart, now);
    });
}

Task<QString> compressImage(QString path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        co_return path;
    if (file.size() < threshold) {
        log() << "Skip: file size" << sizeUpToMegabytes(file.size()) << "< threshold";
        co_return path;
    }
    log() << "Compressing:" << sizeUpToMegabytes(file.size());
    try {
        // Awaited inside the try block, so that a failure to read, decode or save ends in the
        // handler below.
        co_return co_await compress(path, file.size());
    } catch (const std::exception& error) {
        log() << "Error:" << error.what();
        co_return path;
    }
}

} // namespace jorvex::ImageCompressUtil
