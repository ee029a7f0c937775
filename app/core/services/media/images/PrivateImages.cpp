/*
 * Finds the bytes of a private picture by asking its sources in a fixed order: the verified
 * original, the replica, then the API host. An empty array from one of the first two passes the
 * turn to the next, while the last one's answer is final. The reads under way and the pictures
 * that can be revalidated are both attached to the session, so they are shared by the loads of
 * that session.
 */
#include "core/services/media/images/PrivateImages.h"

#include "core/services/media/MediaDelivery.h"
#include "core/services/media/PrivateMedia.h"
#include "core/services/media/RecencyList.h"
#include "core/services/media/RecentUpload.h"
#include "core/services/media/images/ImageDecoding.h"
#include "core/utils/Log.h"

namespace jorvex {
namespace {

using PrivateMedia::memoryLimit;

// The wait for the first piece is cut off by a timer in readReplica, and later gaps by the
// request's receive timeout.
constexpr Duration replicaFirstByte = 2500ms;
constexpr Duration replicaSilence = 4s;

// Session state is looked up by type, so this needs a type of its own, apart from other flights
// with the same key and value.
struct ImageReads : KeyedSingleFlight<QUrl, QByteArray> {};

struct ValidatedImage {
    QByteArray bytes;
    /// The conditional header that asks whether the bytes are still good.
    QByteArray header;
    QByteArray validator;
};

class ValidatedImages : public RecencyList<ValidatedImage> {
public:
    // Keeps only what can be asked about again, which takes a validator, and what is at most 8
    // MiB. Three pictures of 8 MiB fill the 24 MiB exactly and all stay; one more byte drops the
    // oldest. The size check also means that the newest picture alone always fits.
    void keep(const QUrl& uri, const ValidatedImage& image)
    {
        if (image.validator.isEmpty() || image.bytes.isEmpty() || image.bytes.size() > largestImage)
            return;
        put(uri, image, capacity);
        while (totalBytes() > byteLimit)
            dropOldest();
    }

private:
    static constexpr size_t capacity = 64;
    static constexpr qint64 byteLimit = 24 * MiB;
    static constexpr qint64 largestImage = 8 * MiB;

    qint64 totalBytes() const
    {
        qint64 total = 0;
        for (const auto& [uri, image] : entries())
            total += image.bytes.size();
        return total;
    }
};

Task<QByteArray> readOriginal(MediaSessionRef session, QUrl uri)
{
    const auto path = co_await verifiedOriginal(session, uri, memoryLimit);
    try {
        co_return path.isEmpty() ? QByteArray() : co_await readLocalFile(path, memoryLimit);
    } catch (const MediaError&) {
        co_return QByteArray();
    }
}

Task<QByteArray> readReplica(MediaSessionRef session, QUrl uri)
{
    // An empty result here is no failure: it sends loadImage on to the API host.
    if (!session->delivery().replicaEnabled() || !uri.path().startsWith("/uploads/images/"))
        co_return QByteArray();
    const auto ticket = co_await deliveryTicket(session, uri);
    if (!ticket)
        co_return QByteArray();

    const CancelToken tooSlow;
    Timer firstByte;
    firstByte.once(replicaFirstByte, [tooSlow] { tooSlow.cancel(); });
    try {
        const auto response = co_await session->requestAnonymously(
            {.url = *ticket, .accepted = {200}, .receiveTimeout = replicaSilence, .cancel = tooSlow});
        QByteArray bytes;
        co_await response->pour(memoryLimit, [&](const QByteArray& piece) {
            // The first piece disarms the timer, so a long but steady download is not cancelled
            // after 2.5 seconds.
            firstByte.stop();
            bytes += piece;
        });
        co_return bytes;
    } catch (const MediaError& error) {
        // If the session has ended, this throws out of the handler, so that the end of the session
        // is not taken for a replica failure and followed by another request.
        session->check();
        logLine("Media") << "Media replica unavailable:" << error.what();
        co_return QByteArray();
    }
}

Task<QByteArray> readValidated(MediaSessionRef session, QUrl uri)
{
    MediaRequest request{.url = uri};
    auto image = session->attached<ValidatedImages>().find(uri);
    if (image) {
        request.headers = {{image->header, image->validator}, {"cache-control", "no-cache"}};
        // A 304 is accepted only when there is a copy to answer it with, so `image` is always set
        // by the time its bytes are returned.
        request.accepted.append(304);
    }
    const auto response = co_await session->request(request);
    // The entry is taken out whatever the answer, so a picture that may no longer be stored leaves
    // no old copy behind. After a 304 `image` still holds the bytes, and keep puts them back.
    session->attached<ValidatedImages>().take(uri);

    if (response->status() != 304) {
        // The ETag is preferred to the date, and the header name is stored with its value so that
        // the next request sends the matching pair.
        const bool hasTag = response->headers().contains("etag");
        image = ValidatedImage{co_await response->readAll(memoryLimit),
                               hasTag ? "if-none-match" : "if-modified-since",
                               response->header(hasTag ? "etag" : "last-modified")};
    }
    if (isStorable(response->headers()))
        session->attached<ValidatedImages>().keep(uri, *image);
    co_return image->bytes;
}

Task<QByteArray> loadImage(MediaSessionRef session, QUrl uri)
{
    for (const auto read : {readOriginal, readReplica}) {
        if (const auto bytes = co_await read(session, uri); !bytes.isEmpty())
            co_return bytes;
    }
    co_return co_await readValidated(session, uri);
}

} // namespace

Task<QByteArray> imageBytes(QString reference, MediaSessionRef session)
{
    const auto uri = PrivateMedia::uri(reference);
    const auto bytes =
        co_await session->attached<ImageReads>().run(uri, [&] { return loadImage(session, uri); });
    // The read may have been shared and long, so the session is checked once more before the bytes
    // are handed out.
    session->check();
    co_return bytes;
}

} // namespace jorvex
