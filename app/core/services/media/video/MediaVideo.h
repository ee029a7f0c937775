#pragma once

#include "core/services/media/MediaReference.h"
#include "core/services/media/video/ClipPool.h"

namespace jorvex {

class ShortStream;

struct VideoOptions {
    /// Play from a downloaded file, whatever else there is.
    bool local = false;
    /// The video is known to be at most 24 MiB, which allows the loopback relay.
    bool bufferShortClip = false;
    /// Allows the user's own original and kept clips, and keeps the download.
    bool cache = true;
    ByteProgress onProgress;
    CancelToken cancel;
};

/// An address that a video player can open without the token. It holds the file or the relay behind that
/// address, so it is destroyed after the player has let go; a clip then returns to the session's pool.
class MediaVideo : public QObject {
    Q_OBJECT

public:
    /// A session is given for a private video only.
    explicit MediaVideo(QUrl url, MediaSessionRef session = {});
    /// The clip returns to the pool under the given address, if there is one.
    MediaVideo(const Clip& clip, QUrl pooledAs, MediaSessionRef session);
    MediaVideo(std::unique_ptr<ShortStream> relay, MediaSessionRef session);
    ~MediaVideo() override;

    /// Empty once the session has ended.
    const QUrl& url() const { return url_; }
    /// The player could not play it, so its clip is not kept.
    void markFailed() { pooledAs_.clear(); }

signals:
    /// The session has ended: the player lets go now, for the file is deleted next.
    void expired();

private:
    void expire();

    QUrl url_;
    MediaSessionRef session_;
    std::optional<Clip> clip_;
    QUrl pooledAs_;
    std::unique_ptr<ShortStream> relay_;
};

using MediaVideoPtr = std::unique_ptr<MediaVideo>;

/// Finds the cheapest way to play a video; fails with a MediaError.
Task<MediaVideoPtr> mediaVideoController(MediaReference reference, VideoOptions options = {});

/// Asks ahead of time what playing the video would otherwise wait for.
void prepareMediaVideo(const MediaReference& reference);

} // namespace jorvex
