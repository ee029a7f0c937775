/*
 * Drives a video source through a series of attempts until the player reports that the video
 * opened. open() starts an attempt, followSource() reacts to the source's status and arms a time
 * limit, and a failure there picks the next attempt or leaves the playback failed. Time limits and
 * player errors go through fail(), which acts on the source rather than choosing an attempt
 * itself. The resume position outlives open() but is cleared by restart(), which is what separates
 * a recovery from a fresh start.
 */
#include "shared/viewer/VideoPlayback.h"

#include "core/i18n/AppLanguage.h"
#include "core/platform/AppLifecycle.h"
#include "core/utils/Log.h"
#include "shared/attachments/AttachmentService.h"
#include "shared/media/Media.h"

namespace jorvex {
namespace {

constexpr Duration openLimit = 12s;
constexpr Duration downloadLimit = 20s;
constexpr Duration patientAddressLimit = 30s;
constexpr Duration patientDownloadLimit = 90s;
constexpr Duration patientOpenLimit = 15s;

bool isInForeground()
{
    return appLifecycleProvider().state() == AppLifecycleState::resumed;
}

} // namespace

VideoPlayback::VideoPlayback(QObject* parent) : QObject(parent)
{
    connect(&video_, &VideoSource::statusChanged, this, &VideoPlayback::followSource);
    connect(&video_, &VideoSource::progressChanged, this, [this] {
        // A download that is getting on has not failed, however long it takes.
        if (video_.status() == VideoSource::Loading && recovery_ == Quick)
            limit(VideoSource::Loading);
    });
    // Stalls reported while the app is not in the foreground are ignored, so they use up no
    // attempt.
    connect(&video_, &VideoSource::stalled, this, [this] {
        if (isInForeground())
            stall();
    });
    connect(&appLifecycleProvider(), &AppLifecycle::stateChanged, this, [this](AppLifecycleState state) {
        if (recovery_ == Patient && state != AppLifecycleState::resumed)
            emit pauseWanted();
    });
}

void VideoPlayback::limit(VideoSource::Status status)
{
    const bool downloads = status == VideoSource::Loading && attempt_ == Attempt::download;
    if (recovery_ == Quick) {
        openLimit_.once(downloads ? downloadLimit : openLimit, [this] { fail(); });
        return;
    }
    if (status == VideoSource::Ready) {
        openLimit_.once(patientOpenLimit, [this] { fail(); });
        return;
    }
    openLimit_.once(downloads ? patientDownloadLimit : patientAddressLimit, [this] {
        // Set before fail(), because nextAttempt() reads it when the source's failure reaches
        // followSource().
        lastAttempt_ = true;
        fail();
    });
}

void VideoPlayback::stall()
{
    // The flag is cleared in retry() and not in open(), so a second stall falls through to fail()
    // instead of reopening the same attempt again.
    if (recovery_ == Patient && !stallRetried_ && attempt_ != Attempt::download) {
        // Once more as it was, at the position it had reached.
        stallRetried_ = true;
        open(attempt_);
        emit changed();
        return;
    }
    fail();
}

void VideoPlayback::retry()
{
    stallRetried_ = false;
    if (recovery_ == Patient && !session_->isLive()) {
        // Signed out or renewed: the address would not open, however often it is asked for.
        logLine("ChatVideo") << "Media session ended";
        openLimit_.stop();
        ready_ = false;
        failed_ = true;
        emit changed();
        return;
    }
    restart(Attempt::usual);
}

void VideoPlayback::bufferOffline()
{
    if (isBufferable() && session_->isLive()) {
        open(Attempt::download);
        emit changed();
    }
}

void VideoPlayback::setSource(const QVariant& source)
{
    const auto before = std::exchange(reference_, referenceOf(source));
    if (before == reference_)
        return;
    emit sourceChanged();
    // A new reference normally leaves the running playback alone. If the local file had failed,
    // its remote copy is a new chance, and it goes straight to the download.
    if (failed_ && !before.isRemote() && reference_.isRemote())
        restart(Attempt::download);
}

void VideoPlayback::restart(Attempt attempt)
{
    resumeAt_ = 0;
    open(attempt);
}

void VideoPlayback::open(Attempt attempt)
{
    attempt_ = attempt;
    // The attempt and its flags are set before the request, since followSource() and limit() rely
    // on them once the status changes.
    ready_ = failed_ = lastAttempt_ = false;
    const bool isUsual = attempt == Attempt::usual;
    video_.request(reference_, {.local = attempt == Attempt::download,
                                .bufferShortClip = isUsual && isSmall(),
                                .cache = isUsual && cacheable_});
}

void VideoPlayback::followSource()
{
    const auto status = video_.status();
    if (status == VideoSource::Loading || status == VideoSource::Ready) {
        limit(status);
        emit changed();
        return;
    }

    openLimit_.stop();
    // Each attempt can fail once: open() clears the flag, and a further failure status before the
    // next open() neither logs nor starts another attempt.
    const bool wasFailed = std::exchange(failed_, true);
    ready_ = false;
    if (wasFailed)
        return;
    logLine("ChatVideo") << "open failed: attempt" << int(attempt_) + 1;
    if (const auto next = nextAttempt())
        open(*next);
    else
        emit changed();
}

std::optional<VideoPlayback::Attempt> VideoPlayback::nextAttempt() const
{
    // With quick recovery a small private video goes usual, plain, download and then gives up,
    // while a larger one ends after plain. Patient recovery goes from usual directly to download.
    // A reference that is not private gets no further attempt here.
    if (!reference_.isPrivate() || !session_->isLive() || attempt_ == Attempt::download || lastAttempt_)
        return std::nullopt;
    if (recovery_ == Patient)
        return Attempt::download;
    if (attempt_ == Attempt::usual)
        return Attempt::plain;
    return isSmall() ? std::optional(Attempt::download) : std::nullopt;
}

bool VideoPlayback::opened()
{
    // The limit runs until the player itself has opened the video; a source that is Ready merely
    // starts a new limit.
    openLimit_.stop();
    ready_ = true;
    emit changed();
    return isInForeground();
}

void VideoPlayback::progressed(bool watched, qint64 positionMs, qint64 durationMs)
{
    // Positions reported before the video is ready are skipped, so a reopening player that starts
    // at 0 does not wipe the place to resume. At 9000 of 10000 ms it resumes at 9000; at 10000 of
    // 10000 it starts over.
    if (ready_)
        resumeAt_ = positionMs < durationMs ? positionMs : 0;
    video_.track(ready_ && watched, positionMs, durationMs);
}

void VideoPlayback::fail()
{
    ready_ = false;
    if (video_.status() == VideoSource::Ready)
        video_.fail();
    else if (video_.status() == VideoSource::Loading)
        video_.request({});
}

Task<> VideoPlayback::saveVideo()
{
    if (saving_ || saved_)
        co_return;
    saving_ = true;
    emit saveChanged();
    saved_ = co_await attachmentServiceProvider().saveMedia(
        reference_, true,
        pickText("保存失败，请重启应用后重试", "儲存失敗，請重新啟動應用後再試",
                 "Save failed. Restart the app and try again."));
    // A failed save leaves saved_ false, so the user can try again, while a second call during the
    // wait returns at once.
    saving_ = false;
    emit saveChanged();
}

} // namespace jorvex
