#include "core/services/sound/AudioPlayer.h"

#include "core/async/Await.h"
#include "core/utils/Log.h"

namespace jorvex {
namespace {

constexpr Duration startLimit = 30s;
/// Far longer than any output takes to go on after a pause or a hiccup of the machine.
constexpr Duration stallLimit = 5s;

} // namespace

Task<> AudioPlayer::play(Sound sound)
{
    stop();
    const auto ticket = sounds_.current();
    co_await devices_.preparePlayback();
    if (!sounds_.isCurrent(ticket))
        co_return;

    start_ = {};
    const auto end = [this, ticket] {
        start_.complete();
        finish(ticket);
    };
    const auto fail = [this, end](const QString& reason) {
        if (start_.isCompleted())
            end();
        else
            start_.fail(std::make_exception_ptr(SoundError(reason.toStdString())));
    };
    const auto begin = [this] {
        start_.complete();
        if (!std::exchange(begun_, true))
            watch();
    };
    playback_ = devices_.play(sound, {.started = begin,
                                      .positionChanged = [this](Duration at) { emit positionChanged(at); },
                                      .durationChanged = [this](Duration all) { emit durationChanged(all); },
                                      .completed = end,
                                      .failed = fail});
    if (!playback_)
        throw SoundError("No audio output");

    try {
        if (!co_await withDeadline(startLimit, start_.task()))
            throw SoundError("The sound never began");
    } catch (const SoundError&) {
        if (!sounds_.isCurrent(ticket))
            co_return;
        stop();
        throw;
    }
}

void AudioPlayer::stop()
{
    sounds_.next();
    start_.complete();
    stallWatch_.stop();
    begun_ = false;
    paused_ = false;
    playback_.reset();
}

void AudioPlayer::pause()
{
    paused_ = true;
    stallWatch_.stop();
    if (playback_)
        playback_->pause();
}

void AudioPlayer::resume()
{
    paused_ = false;
    if (!playback_)
        return;
    playback_->resume();
    if (begun_)
        watch();
}

Duration AudioPlayer::position() const
{
    return playback_ ? playback_->position() : Duration::zero();
}

void AudioPlayer::watch()
{
    if (paused_)
        return;
    watchedAt_ = playback_->position();
    stallWatch_.every(stallLimit, [this] { checkMoved(); });
}

void AudioPlayer::checkMoved()
{
    const auto at = playback_->position();
    if (std::exchange(watchedAt_, at) != at)
        return;
    // No end would come, and whatever waits for it (a voice note that shows as playing) would wait forever.
    logLine("Sound") << "Playback stood still at" << at.count() << "ms and is given up";
    stop();
    emit completed();
}

Task<> AudioPlayer::finish(Generation::Ticket ticket)
{
    // The playback that reports its end is still on the stack.
    co_await nextTurn();
    if (!sounds_.isCurrent(ticket))
        co_return;
    stop();
    emit completed();
}

} // namespace jorvex
