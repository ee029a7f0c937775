/*
 * Opens the video behind a source and publishes its status and address together. Property changes,
 * request and componentComplete all lead to reload, which cancels the load under way, publishes
 * Null or Loading and starts load if there is a source. Both load and fail end in publish, which
 * swaps the video and the status before it signals.
 */
#include "shared/media/VideoSource.h"

#include "core/async/Await.h"
#include "core/utils/Log.h"
#include "shared/media/Media.h"

namespace jorvex {

VideoSource::VideoSource(QObject* parent) : QObject(parent)
{
    connect(this, &VideoSource::requestChanged, this, &VideoSource::reload);
}

void VideoSource::request(const MediaReference& source, const VideoOptions& options)
{
    source_ = QVariant::fromValue(source);
    local_ = options.local;
    bufferShortClip_ = options.bufferShortClip;
    cache_ = options.cache;
    emit requestChanged();
}

void VideoSource::reload()
{
    std::exchange(loading_, {}).cancel();
    const bool isEmpty = referenceOf(source_).isEmpty();
    setProgress(0);
    publish(isEmpty ? Null : Loading);
    if (!isEmpty)
        load(loading_);
}

Task<> VideoSource::load(CancelToken cancel)
{
    // Several properties usually change together.
    co_await nextTurn();
    // If three properties change in one turn, the first two loads find their tokens cancelled here
    // and open nothing; the last reads the final values.
    if (cancel.isCancelled())
        co_return;

    const auto onProgress = [this, cancel](qint64 done, qint64 total) {
        // 50 of 200 bytes give 0.25; without a known total the progress stays where it was.
        if (!cancel.isCancelled() && total > 0)
            setProgress(qreal(done) / qreal(total));
    };
    MediaVideoPtr video;
    try {
        video = co_await mediaVideoController(referenceOf(source_),
                                              {local_, bufferShortClip_, cache_, onProgress, cancel});
        connect(video.get(), &MediaVideo::expired, this, &VideoSource::fail);
    } catch (const MediaError& error) {
        logLine("Video") << "Not opened:" << error.what();
    }
    if (const auto status = video ? Ready : Error; !cancel.isCancelled())
        publish(status, std::move(video));
}

void VideoSource::fail()
{
    // Publishing Error empties video_, so a second report about the same video, from the player or
    // from its expiry, ends here.
    if (!video_)
        return;
    video_->markFailed();
    publish(Error);
}

void VideoSource::track(bool active, qint64 positionMs, qint64 durationMs)
{
    watch_.track({active && video_, Duration(positionMs), Duration(durationMs)}, [this] { emit stalled(); });
}

void VideoSource::publish(Status status, MediaVideoPtr video)
{
    // The old file goes only after the player has been told to let go of it.
    const auto old = std::exchange(video_, std::move(video));
    status_ = status;
    watch_.cancel();
    emit statusChanged();
}

void VideoSource::setProgress(qreal progress)
{
    if (std::exchange(progress_, progress) != progress)
        emit progressChanged();
}

} // namespace jorvex
