#include "core/services/sound/AudioPlayer.h"

#include "core/async/Await.h"

namespace jorvex {
namespace {

constexpr Duration startLimit = 30s;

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
    playback_ = devices_.play(sound, {.started = [this] { start_.complete(); },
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
    playback_.reset();
}

void AudioPlayer::pause()
{
    if (playback_)
        playback_->pause();
}

void AudioPlayer::resume()
{
    if (playback_)
        playback_->resume();
}

Duration AudioPlayer::position() const
{
    return playback_ ? playback_->position() : Duration::zero();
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
