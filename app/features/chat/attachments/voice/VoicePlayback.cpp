/*
 * Connects one bubble to the voice player that all bubbles share, under an owner id of its own.
 * Signals from the player pass through followPlayer(), which emits changed() only for a bubble
 * that is or just was active; changed() in turn emits moved(), so progress and time are refreshed
 * with it. togglePlay() starts or stops the sound and holds preparing_ until the player has
 * answered.
 */
#include "features/chat/attachments/voice/VoicePlayback.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/services/sound/tones/NotificationSoundService.h"
#include "core/utils/Log.h"
#include "features/chat/attachments/ChatMedia.h"

namespace jorvex {
namespace {

constexpr Duration noticeDuration = 900ms;

} // namespace

VoicePlayback::VoicePlayback(QObject* parent) : QObject(parent)
{
    connect(this, &VoicePlayback::changed, this, &VoicePlayback::moved);
    connect(player_, &VoiceMessagePlaybackController::changed, this, &VoicePlayback::followPlayer);
    connect(player_, &VoiceMessagePlaybackController::positionChanged, this, [this] {
        if (wasActive_)
            emit moved();
    });
}

VoicePlayback::~VoicePlayback()
{
    if (player_) {
        // Comes before the stop, so that no signal from it reaches a bubble that is being
        // destroyed.
        player_->disconnect(this);
        player_->stopOwner(ownerId_);
    }
}

void VoicePlayback::setMessage(const MessageItem& message)
{
    if (message.key != message_.key && player_) {
        // Stops while message_ is still the old one, and clears the length afterwards, since
        // followPlayer() could store the old length again during the stop.
        player_->stopOwner(ownerId_);
        heardDuration_ = {};
    }
    message_ = message;
    wasActive_ = isActive();
    emit changed();
}

void VoicePlayback::followPlayer()
{
    if (isActive())
        heardDuration_ = player_->duration();
    // The old value counts too: a bubble that has just lost the player needs one last update to
    // show itself stopped.
    if (std::exchange(wasActive_, isActive()) || isActive())
        emit changed();
}

qreal VoicePlayback::progress() const
{
    return isActive() && duration() > 0ms ? qreal(player_->position().count()) / qreal(duration().count())
                                          : 0;
}

QString VoicePlayback::timeText() const
{
    // Rounded down but still in milliseconds: 3900 becomes 3000.
    const Duration wholeSeconds =
        std::chrono::floor<std::chrono::seconds>(isPlaying() ? player_->position() : duration());
    return ChatMedia::formatDuration(wholeSeconds.count());
}

Task<> VoicePlayback::togglePlay()
{
    if (preparing_)
        co_return;
    if (notificationSoundServiceProvider().callOwnsAudio()) {
        AppSnackBar::show({.text = localized("voice_blocked_by_call"), .duration = noticeDuration});
        co_return;
    }

    preparing_ = true;
    emit changed();
    // Kept to tell after the wait whether setMessage() has changed the message.
    const auto key = message_.key;
    try {
        co_await player_->toggle({ownerId_, key, ChatMedia::source(message_), duration()});
        // The bubble passed to another message while the player got ready.
        if (message_.key != key)
            player_->stopOwner(ownerId_);
    } catch (const std::exception& error) {
        logLine("VoiceBubble") << "Play error:" << error.what();
        AppSnackBar::show(
            {pickText("播放失败，请重试", "播放失敗，請重試", "Playback failed. Please try again."),
             SnackBarType::Error, noticeDuration});
    }
    preparing_ = false;
    emit changed();
}

} // namespace jorvex
