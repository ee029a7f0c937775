/*
 * Chooses where a player gets its video from and keeps the source alive meanwhile. For a private
 * video, privateVideo tries the user's own upload, the clip pool, a stream and finally a full
 * download; a null result means that the next source is tried. The resulting MediaVideo owns the
 * clip or relay behind its address. When it is destroyed, a clip that may be kept returns to the
 * pool, but when the session ends first, the clip is released and the address cleared.
 */
#include "core/services/media/video/MediaVideo.h"

#include "core/services/media/MediaDelivery.h"
#include "core/services/media/PrivateMedia.h"
#include "core/services/media/RecentUpload.h"
#include "core/services/media/video/ShortStream.h"

namespace jorvex {
namespace {

Task<MediaVideoPtr> fromOwnUpload(MediaSessionRef session, QUrl uri, VideoOptions options)
{
    if (options.cache) {
        const auto original = co_await verifiedOriginal(session, uri, PrivateMedia::fileLimit);
        if (!original.isEmpty())
            co_return std::make_unique<MediaVideo>(QUrl::fromLocalFile(original), session);
    }
    if (PrivateMedia::selfProtected(uri.toString())) {
        // The path is passed on with its escapes intact, so "a%20b" does not turn into "a b".
        const QUrl stream(co_await session->selfMediaStreamUrl(uri.path(QUrl::FullyEncoded)));
        if (isWebAddress(stream))
            co_return std::make_unique<MediaVideo>(stream, session);
    }
    co_return nullptr;
}

Task<MediaVideoPtr> fromStream(MediaSessionRef session, QUrl uri, VideoOptions options)
{
    // In this mode the result is never null, so no download follows: without a relay, the player
    // gets the plain address.
    if (co_await session->delivery().legacyMode()) {
        auto relay =
            options.bufferShortClip && options.cache ? co_await ShortStream::open(session, uri) : nullptr;
        co_return relay ? std::make_unique<MediaVideo>(std::move(relay), session)
                        : std::make_unique<MediaVideo>(uri, session);
    }
    // Without a ticket the result is null, and privateVideo goes on to the download.
    if (session->delivery().rangeTicketsEnabled()) {
        if (const auto ticket = co_await deliveryTicket(session, uri))
            co_return std::make_unique<MediaVideo>(*ticket, session);
    }
    co_return nullptr;
}

Task<MediaVideoPtr> fromDownload(MediaSessionRef session, QUrl uri, VideoOptions options)
{
    const bool mayKeep = options.cache && PrivateMedia::isStreamCandidate(uri);
    // The open range from byte 0 asks for the whole file.
    MediaRequest request{.url = uri, .headers = {{"range", "bytes=0-"}}, .cancel = options.cancel};
    if (mayKeep)
        request.headers.insert("x-video-revalidate", "1");
    const auto response = co_await session->request(request);

    const auto extension = extensionOf(uri.path());
    // An extension that clipMediaType does not know is replaced, so a path ending in ".php" is
    // stored as "play.mp4".
    auto clip = Clip::create(clipMediaType(extension).isEmpty() ? "mp4" : extension);
    co_await response->saveAs(clip.file, PrivateMedia::fileLimit, options.onProgress);
    // The size can be read only after saving has finished. If saving fails, the clip goes out of
    // scope and takes its folder with it.
    clip.bytes = QFileInfo(clip.file).size();
    clip.tag = response->header("etag");
    const bool keeps = mayKeep && canKeepClip(response->headers(), clip.bytes);
    // An empty address tells the destructor not to pool the clip, which is then deleted once its
    // last copy is gone.
    co_return std::make_unique<MediaVideo>(clip, keeps ? uri : QUrl(), session);
}

Task<MediaVideoPtr> privateVideo(MediaSessionRef session, QUrl uri, VideoOptions options)
{
    // The local option skips both the own upload and the stream, which leaves the pool and the
    // download, and these play from a clip's file.
    if (auto video = options.local ? nullptr : co_await fromOwnUpload(session, uri, options))
        co_return std::move(video);
    // The clip has left the pool here; passing the address along lets the destructor put it back.
    if (const auto clip = options.cache ? co_await takeClip(session, uri) : std::nullopt)
        co_return std::make_unique<MediaVideo>(*clip, uri, session);
    if (!options.local && PrivateMedia::isStreamCandidate(uri)) {
        if (auto video = co_await fromStream(session, uri, options))
            co_return std::move(video);
    }
    co_return co_await fromDownload(session, uri, options);
}

} // namespace

MediaVideo::MediaVideo(QUrl url, MediaSessionRef session) : url_(std::move(url)), session_(std::move(session))
{
    // A video without a session does not expire.
    if (session_)
        session_->onEnd(this, [this] { expire(); });
}

MediaVideo::MediaVideo(const Clip& clip, QUrl pooledAs, MediaSessionRef session)
    : MediaVideo(QUrl::fromLocalFile(clip.file), std::move(session))
{
    clip_ = clip;
    pooledAs_ = std::move(pooledAs);
}

MediaVideo::MediaVideo(std::unique_ptr<ShortStream> relay, MediaSessionRef session)
    : MediaVideo(relay->url(), std::move(session))
{
    // Moved only now, because the constructor called above has to read the address from the relay
    // first.
    relay_ = std::move(relay);
}

MediaVideo::~MediaVideo()
{
    // After expire there is no clip left to return. Whoever passes an address for the pool must
    // pass a session too, since it is used here without a check.
    if (clip_ && !pooledAs_.isEmpty())
        returnClip(*session_, pooledAs_, *clip_);
}

void MediaVideo::expire()
{
    // Released after the signal, and from the stack, since a receiver may destroy this object.
    const auto clip = std::exchange(clip_, std::nullopt);
    const auto relay = std::move(relay_);
    // Cleared before the signal, so that a receiver no longer finds the old address.
    url_.clear();
    // No member may be touched after this line; the clip and the relay are released as the
    // function returns.
    emit expired();
}

Task<MediaVideoPtr> mediaVideoController(MediaReference reference, VideoOptions options)
{
    // This refers into the parameter, which the coroutine holds by value, so it stays valid while
    // the video is being prepared.
    const auto& location = reference.location();
    switch (reference.kind()) {
    case MediaReference::Kind::privateUpload:
        co_return co_await privateVideo(MediaSession::signedIn(), PrivateMedia::uri(location), options);
    case MediaReference::Kind::publicAddress:
        co_return std::make_unique<MediaVideo>(QUrl(location));
    case MediaReference::Kind::localFile:
        co_return std::make_unique<MediaVideo>(QUrl::fromLocalFile(location));
    case MediaReference::Kind::bytes:
    case MediaReference::Kind::none:
        break;
    }
    throw MediaError(MediaError::Kind::format, "No video");
}

void prepareMediaVideo(const MediaReference& reference)
{
    const auto session = MediaSession::current();
    if (!reference.isPrivate() || !session->isLive())
        return;
    const auto uri = PrivateMedia::uri(reference.location());
    // Makes the query that fromStream begins with, ahead of playback and without waiting for the
    // answer. Addresses that are no stream candidates do not get that far, so nothing is asked for
    // them.
    if (PrivateMedia::isStreamCandidate(uri) && !RecentUpload::lookup(uri, *session))
        session->delivery().legacyMode();
}

} // namespace jorvex
