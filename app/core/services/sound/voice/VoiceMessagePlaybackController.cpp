/*
 * Plays one voice message at a time and keeps what a view needs to show it: the active message,
 * whether it plays, its position and the preferred route. A toggle on a new message releases the
 * old one, loads the sound through start and then plays or pauses it. Loading suspends several
 * times, so a cancel token ties each load to its toggle, and a load that has been replaced leaves
 * the newer state alone. Bytes held in memory are decoded and made louder before they reach the
 * player, with the encoded sound as the fallback.
 */
#include "core/services/sound/voice/VoiceMessagePlaybackController.h"

#include "channel/Names.h"
#include "core/async/Await.h"
#include "core/platform/HostChannels.h"
#include "core/services/media/PrivateMedia.h"
#include "core/services/media/images/ImageDecoding.h"
#include "core/services/sound/voice/VoiceAudio.h"

namespace jorvex {
namespace {

constexpr qint64 largestVoiceNote = 16 * MiB;
constexpr Duration decodeLimit = 3s;

} // namespace

const Provider<VoiceMessagePlaybackController> voiceMessagePlaybackProvider{
    Lifetime::process, [] {
        return std::make_unique<VoiceMessagePlaybackController>(audioDevicesProvider(),
                                                                hostChannelsProvider());
    }};

VoiceMessagePlaybackController::VoiceMessagePlaybackController(AudioDevices& devices,
                                                               const HostChannels& host)
    : host_(host), player_(devices)
{
    connect(&player_, &AudioPlayer::completed, this, &VoiceMessagePlaybackController::stop);
    connect(&player_, &AudioPlayer::positionChanged, this, &VoiceMessagePlaybackController::setPosition);
    connect(&player_, &AudioPlayer::durationChanged, this, [this](Duration duration) {
        // Signals only a real change: the exchange stores the new length and compares the old one
        // with it.
        if (active_ && duration > 0ms && std::exchange(active_->duration, duration) != duration)
            emit changed();
    });
}

bool VoiceMessagePlaybackController::isActive(const QString& ownerId, const QString& messageId) const
{
    return active_ && active_->ownerId == ownerId && active_->messageId == messageId;
}

Task<> VoiceMessagePlaybackController::toggle(VoiceMessage message)
{
    if (isActive(message.ownerId, message.messageId)) {
        // There is nothing to pause while the sound loads, so a second toggle just records how it
        // should begin, and a third takes that back.
        if (loading_)
            pauseOnStart_ = !pauseOnStart_;
        else
            setPlaying(!playing_);
        co_return;
    }

    // Cancels a load still under way. Its coroutine holds its own copy of the token, by which it
    // learns that it was replaced.
    release();
    const CancelToken cancel;
    loading_ = cancel;
    active_ = message;
    emit changed();
    try {
        co_await start(message.source, cancel);
    } catch (const std::exception&) {
        // By now another message may be active, and calling stop would end that one, so the error
        // of a cancelled load is dropped.
        if (cancel.isCancelled())
            co_return;
        stop();
        throw;
    }
    if (cancel.isCancelled())
        co_return;
    loading_.reset();
    // Applies the toggles made during the load, which are kept in pauseOnStart_ until the next
    // release.
    setPlaying(!pauseOnStart_);
}

void VoiceMessagePlaybackController::stop()
{
    release();
    emit changed();
}

void VoiceMessagePlaybackController::stopOwner(const QString& ownerId)
{
    if (active_ && active_->ownerId == ownerId)
        stop();
}

VoiceMessageAudioRoute VoiceMessagePlaybackController::toggleRoute(const QString& ownerId,
                                                                   const QString& messageId)
{
    return isActive(ownerId, messageId) ? flipRoute() : preferredRoute_;
}

VoiceMessageAudioRoute VoiceMessagePlaybackController::togglePreferredRouteWhileIdle()
{
    if (active_)
        throw std::logic_error("A voice message is already active.");
    return flipRoute();
}

Task<> VoiceMessagePlaybackController::start(MediaReference source, CancelToken cancel)
{
    auto bytes = source.bytes();
    switch (source.kind()) {
    case MediaReference::Kind::none:
        throw MediaError(MediaError::Kind::format, "The voice note has no address");
    case MediaReference::Kind::publicAddress:
        // The player gets the address itself, so this sound skips both the decoding and the gain.
        co_return co_await player_.play(QUrl(source.location()));
    case MediaReference::Kind::localFile:
        bytes = co_await readLocalFile(source.location(), largestVoiceNote);
        break;
    case MediaReference::Kind::privateUpload:
        borrowedSession_ = MediaSession::signedIn();
        // When the session ends, playback ends with it. The callback is tied to this object, and
        // release withdraws it through forget.
        borrowedSession_->onEnd(this, [this] { stop(); });
        bytes = co_await PrivateMedia::bytes(source.location(), {borrowedSession_, largestVoiceNote, cancel});
        break;
    case MediaReference::Kind::bytes:
        break;
    }
    // Checked again after each wait, so that a replaced load does not start its sound over the
    // newer message.
    if (!cancel.isCancelled())
        bytes = co_await prepareAudio(bytes);
    if (!cancel.isCancelled())
        co_await player_.play(bytes);
}

Task<QByteArray> VoiceMessagePlaybackController::prepareAudio(QByteArray encoded)
{
    // No answer within three seconds, or an empty one, is no failure: the encoded bytes are then
    // played as they are.
    const auto answer =
        co_await withDeadline(decodeLimit, host_.invoke(channel::workerChannel, "decodeVoice", encoded));
    const auto wav = answer ? answer->value.toByteArray() : QByteArray();
    if (wav.isEmpty())
        co_return encoded;
    // The gain pass touches every sample, so it runs off the calling thread, on a captured copy of
    // the bytes.
    co_return co_await inBackground([wav] { return liftQuietVoice(wav); });
}

void VoiceMessagePlaybackController::setPlaying(bool playing)
{
    playing_ = playing;
    playing ? player_.resume() : player_.pause();
    // Brings the shown position up to date at once, without waiting for the player's next report.
    setPosition(player_.position());
    emit changed();
}

void VoiceMessagePlaybackController::setPosition(Duration position)
{
    if (std::exchange(position_, position) != position)
        emit positionChanged();
}

// Returns to the idle state but keeps the preferred route. It does not emit changed; toggle and
// stop do so once their own state is set.
void VoiceMessagePlaybackController::release()
{
    // The member is emptied before the cancel runs, so code reacting to the cancel finds no load
    // in progress.
    if (loading_)
        std::exchange(loading_, {})->cancel();
    if (borrowedSession_)
        std::exchange(borrowedSession_, {})->forget(this);
    player_.stop();
    active_.reset();
    playing_ = false;
    pauseOnStart_ = false;
    setPosition({});
}

VoiceMessageAudioRoute VoiceMessagePlaybackController::flipRoute()
{
    using enum VoiceMessageAudioRoute;
    // Changes the stored preference and leaves the player untouched.
    preferredRoute_ = preferredRoute_ == speaker ? earpiece : speaker;
    emit changed();
    return preferredRoute_;
}

} // namespace jorvex
