#pragma once

#include "core/i18n/AppLanguage.h"
#include "core/utils/AccountPreferences.h"

namespace jorvex {

// clang-format off
enum class SoundOption {
    coin, crisp, none, dew, wood, star, classic, breeze, harbor, device, doorbell, pager, telephone, bells,
    tritone, bubble, knock, whistle, glass, radio, marimba, drop, deskphone, digital, clock, musicbox, piano,
    guitar, pulse, windchime, bicycle, ringback,
};
// clang-format on

/// The name under which the tone is stored.
QString soundName(SoundOption option);
QString localizedLabel(SoundOption option, AppLanguage language = currentLanguage());
/// The tone's resource; empty for `none` and `device`.
QString soundAsset(SoundOption option);

/// What a tone can be chosen for: messages, voice calls and video calls.
enum class AlertKind { message, voice, video };

/// In the picker's order. The first stands in for a tone that is unknown or cannot be played.
const QList<SoundOption>& allowedTones(AlertKind kind);
/// Either store: the device's preferences, or one account's.
template <class Store>
SoundOption readTone(AlertKind kind, const Store& preferences);
template <class Store>
void writeTone(AlertKind kind, SoundOption option, Store& preferences);

} // namespace jorvex
