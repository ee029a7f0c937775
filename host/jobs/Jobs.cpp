/*
 * Makes covers, decodes voice recordings and recognises text. Qt decodes the pictures, while
 * video, voice and text go to functions that load() looks up in the data folder's libraries when
 * they are needed. A library that cannot be loaded leaves the result empty, like other failures.
 */
#include "host/jobs/Jobs.h"

#include "host/imaging/Bitmaps.h"
#include "host/jobs/Exports.h"

#include <QBuffer>
#include <QImageReader>
#include <QLibrary>

namespace jorvex::host {
namespace {

constexpr QSize thumbnailBounds(320, 320);
constexpr int longestFrameSide = 480;
constexpr std::chrono::milliseconds coverPosition(100);
constexpr qsizetype maxJpegBytes = 4 * mebibyte;
constexpr int maxRecognizedSide = 10'000;

/// Opening a network path would make the machine sign in to whichever host it names.
bool isLocalFile(const QString& path)
{
    const QFileInfo file(path);
    // isFile() is the first check to access the path and so has to stay last; a path like
    // //host/a.jpg is refused before it.
    return file.isNativePath() && file.isAbsolute() && !QDir::fromNativeSeparators(path).startsWith("//") &&
           file.isFile();
}

QImage pictureThumbnail(QIODevice& file)
{
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    // Smaller pictures keep their size. One of 4000 × 10 would scale to 320 × 0, which
    // expandedTo() raises to 320 × 1. The bounds are square, so a picture that is turned after
    // scaling still fits.
    if (const auto size = reader.size(); size.boundedTo(thumbnailBounds) != size)
        reader.setScaledSize(size.scaled(thumbnailBounds, Qt::KeepAspectRatio).expandedTo({1, 1}));
    return reader.read();
}

} // namespace

template <class Function>
Function* Jobs::load(const QString& library, const char* name) const
{
    // QLibrary's destructor does not unload the library, so the returned function stays valid.
    QLibrary file(dataFolder_ + '/' + library);
    const auto function = file.resolve(name);
    if (!function)
        qWarning().noquote() << "[Host]" << file.errorString();
    return reinterpret_cast<Function*>(function);
}

QByteArray Jobs::thumbnailOrVideoFrame(const QString& path,
                                       std::optional<std::chrono::milliseconds> position) const
{
    QFile file(path);
    if (!isLocalFile(path) || !file.open(QIODevice::ReadOnly))
        return {};

    QImage picture;
    // peek() leaves the file at its start for whichever decoder follows. What does not begin like
    // an image is treated as a video.
    if (hasImageSignature(file.peek(16)))
        picture = pictureThumbnail(file);
    else if (const auto extract = load<decltype(jorvex_video_frame)>("media.so", "jorvex_video_frame"))
        extract(file, position.value_or(coverPosition).count(), longestFrameSide, picture);
    return encodeBitmap(picture, "JPEG", maxJpegBytes);
}

QByteArray Jobs::decodeVoiceToWav(QByteArray recording) const
{
    QBuffer input(&recording);
    input.open(QIODevice::ReadOnly);
    QByteArray wav;
    if (const auto decode = load<decltype(jorvex_decode_voice)>("media.so", "jorvex_decode_voice"))
        decode(input, wav);
    return wav;
}

QByteArray Jobs::recognizeText(QByteArray image) const
{
    QBuffer input(&image);
    // The reader opens the buffer itself.
    QImageReader reader(&input);
    // Reads the size from the header, so that an oversized picture is refused before it is
    // decoded. An unknown size is negative and passes on to read().
    if (const auto size = reader.size(); std::max(size.width(), size.height()) > maxRecognizedSide)
        return {};
    const auto picture = reader.read();
    if (picture.isNull())
        return {};

    QByteArray text;
    if (const auto recognize = load<decltype(jorvex_recognize_text)>("ocr.so", "jorvex_recognize_text"))
        recognize(picture, text);
    return text;
}

} // namespace jorvex::host
