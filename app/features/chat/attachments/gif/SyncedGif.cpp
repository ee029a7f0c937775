/*
 * Plays a GIF in step with a shared clock: the time since the start picks the frame, and the
 * decoder runs forward until it gets there. Changes of source, timing, sight or clock lead to
 * schedule(), which arms a timer for advance(); that loads the reel if there is none, decodes,
 * shows the frame and arms the timer again. A ticket taken before the awaits tells advance()
 * whether reset() has replaced its reel meanwhile, and busy_ keeps two runs off one decoder.
 */
#include "features/chat/attachments/gif/SyncedGif.h"

#include "core/async/Await.h"
#include "core/services/media/MediaService.h"
#include "core/services/media/images/MediaImage.h"
#include "shared/media/Media.h"

namespace jorvex {
namespace {

constexpr int chatSideLimit = 640;
constexpr int fullScreenSideLimit = 2048;

/// Each frame is drawn over the ones before it, so none on the way can be left out.
QImage decodeAhead(ImageDecoder& decoder, int frames)
{
    QImage image;
    for (int frame = 0; frame < frames; ++frame) {
        image = decoder.next().image;
        if (image.isNull())
            throw GifFormatError();
    }
    return image;
}

} // namespace

SyncedGif::SyncedGif(QQuickItem* parent) : ImageSurface(parent)
{
    setProperty("fit", Contain);
    const auto review = [this] { schedule(); };
    connect(this, &SyncedGif::sourceChanged, this, &SyncedGif::retry);
    connect(this, &SyncedGif::timingChanged, this, review);
    connect(&sight_, &Sight::fractionChanged, this, review);
    connect(clock_.get(), &CountdownClock::changed, this, review);
    // The session is passed on only when a private source is loaded, so other GIFs play on when it
    // changes.
    connect(&mediaServiceProvider(), &MediaService::sessionChanged, this, [this] {
        if (source_.isPrivate())
            retry();
    });
}

void SyncedGif::setSource(const QVariant& source)
{
    if (const auto wanted = referenceOf(source); std::exchange(source_, wanted) != wanted)
        emit sourceChanged();
}

bool SyncedGif::isActive() const
{
    return running_ && !failed_ && !source_.isEmpty() && sight_.isInSight() && clock_;
}

GifTimeline::Position SyncedGif::position() const
{
    return reel_->timeline.at(startedAt_.msecsTo(clock_->now()), playOnce_);
}

void SyncedGif::reset(bool failed)
{
    // Outdates the ticket of an advance() that is still waiting. It then returns without clearing
    // busy_, which may by now belong to a newer run.
    reels_.next();
    reel_.reset();
    setImage({});
    busy_ = ended_ = false;
    failed_ = failed;
    emit statusChanged();
    schedule();
}

void SyncedGif::schedule(Duration wait)
{
    // While busy the timer stays off, as the run under way arranges the next step itself.
    if (isActive() && !busy_)
        nextFrame_.once(wait, [this] { advance(); });
    else
        nextFrame_.stop();
}

Task<> SyncedGif::advance()
{
    const auto ticket = reels_.current();
    busy_ = true;
    try {
        if (!reel_) {
            auto reel = co_await load();
            if (!reels_.isCurrent(ticket))
                co_return;
            reel_ = std::move(reel);
        }
        if (const int target = position().frame; target != reel_->frame && isActive()) {
            const int ahead = target - reel_->frame;
            // The decoder only goes forward, so an earlier target is reached through the end of
            // the loop: from frame 8 of 10 to frame 2, ahead is -6 and 4 frames are decoded (9, 0,
            // 1, 2). A new reel stands at -1, so frame 0 takes one.
            const int frames = ahead > 0 ? ahead : ahead + int(reel_->timeline.frameEndsMs.size());
            // The job holds its own share of the decoder, because reset() may drop the reel while
            // it runs.
            const auto image = co_await inBackground(
                [decoder = reel_->decoder, frames] { return decodeAhead(*decoder, frames); });
            if (!reels_.isCurrent(ticket))
                co_return;
            reel_->frame = target;
            setImage(image);
        }
    } catch (const std::runtime_error&) {
        if (reels_.isCurrent(ticket))
            reset(true);
        co_return;
    }

    busy_ = false;
    // Asked again because loading and decoding took time. If the clock has moved past the frame
    // shown, the next run starts at once instead of waiting.
    const auto now = position();
    const bool isOnTime = now.frame == reel_->frame;
    if (std::exchange(ended_, now.ended && isOnTime) != ended_)
        emit statusChanged();
    if (!isOnTime || now.nextMs)
        schedule(Duration(isOnTime ? *now.nextMs : 0));
}

Task<SyncedGif::Reel> SyncedGif::load()
{
    const auto bytes =
        co_await mediaImageBytes({.source = source_,
                                  .cache = cache_,
                                  .session = source_.isPrivate() ? MediaSession::signedIn() : nullptr});
    const int side = fullScreen_ ? fullScreenSideLimit : chatSideLimit;
    co_return co_await inBackground([bytes, side] {
        Reel reel{GifTimeline::parse(bytes),
                  std::make_shared<ImageDecoder>(bytes, DecodeBounds{{side, side}})};
        // Otherwise the frame shown would drift from the one that the clock names, and differ between
        // devices.
        if (reel.decoder->frameCount() != reel.timeline.frameEndsMs.size())
            throw GifFormatError();
        return reel;
    });
}

} // namespace jorvex
