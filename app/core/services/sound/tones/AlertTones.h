#pragma once

#include "core/services/sound/AudioPlayer.h"
#include "core/services/sound/tones/SoundOption.h"

// How notifications and ringing calls sound. The tasks end when the tone has begun, and throw SoundError.
namespace jorvex {

class HostChannels;

Task<> playBundledAlert(AudioPlayer* player, QString asset);

/// Plays the tone while it is still wanted. The kind's first tone stands in for one that fails, and for the
/// system's tone, which a desktop does not hand out.
Task<> playAlertTone(AudioPlayer* player, AlertKind kind, SoundOption option,
                     std::function<bool()> stillWanted);

/// The system's beep, for when no tone can be played. It never throws.
Task<> windowsAlertFallback(const HostChannels* host);

} // namespace jorvex
