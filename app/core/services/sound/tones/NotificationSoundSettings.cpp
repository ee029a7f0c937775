/*
 * Maps the settings to stored keys and back. Two tables of member pointers drive both reading and
 * writing, so the two directions cannot drift apart; tones are stored through readTone() and
 * writeTone().
 */
#include "core/services/sound/tones/NotificationSoundSettings.h"

namespace jorvex {
namespace {

using Settings = NotificationSoundSettings;

// A switch missing from this table would be neither read nor stored, and would silently keep its
// default of true. Renaming a key loses the value stored under the old one.
constexpr std::pair<const char*, bool Settings::*> switches[] = {
    {"notification_message", &Settings::messageNotification},
    {"notification_group", &Settings::groupNotification},
    {"notification_channel", &Settings::channelNotification},
    {"notification_moment", &Settings::momentNotification},
    {"notification_preview", &Settings::showPreview},
    {"notification_sound", &Settings::soundEnabled},
    {"notification_vibrate", &Settings::vibrateEnabled},
    {"notification_moment_sound", &Settings::momentSound},
    {"notification_inapp_sound", &Settings::inAppSound},
    {"notification_inapp_vibrate", &Settings::inAppVibrate},
};

/// In the order of AlertKind.
constexpr std::pair<AlertKind, SoundOption Settings::*> toneSlots[] = {
    {AlertKind::message, &Settings::selectedSound},
    {AlertKind::voice, &Settings::voiceSound},
    {AlertKind::video, &Settings::videoSound},
};

} // namespace

// An absent key reads as on, so an empty store gives every switch on and each kind its first
// allowed tone.
template <class Store>
Settings NotificationSoundSettings::read(const Store& preferences)
{
    Settings settings;
    for (const auto& [key, member] : switches)
        settings.*member = preferences.boolean(key).value_or(true);
    for (const auto& [kind, member] : toneSlots)
        settings.*member = readTone(kind, preferences);
    return settings;
}

// Writes all keys, including values still at their defaults.
template <class Store>
void NotificationSoundSettings::write(Store& preferences) const
{
    for (const auto& [key, member] : switches)
        preferences.setBoolean(key, this->*member);
    for (const auto& [kind, member] : toneSlots)
        writeTone(kind, this->*member, preferences);
}

// The kind is the index: voice is 1 and finds voiceSound. The table must therefore keep the order
// of AlertKind.
SoundOption NotificationSoundSettings::tone(AlertKind kind) const
{
    return this->*toneSlots[size_t(kind)].second;
}

// Changes a copy and leaves this object as it is; the caller has to save the result.
Settings NotificationSoundSettings::withTone(AlertKind kind, SoundOption option) const
{
    auto settings = *this;
    settings.*toneSlots[size_t(kind)].second = option;
    return settings;
}

AlertSwitches NotificationSoundSettings::alertSwitches() const
{
    // Matched by position. All five are bools, so two in the wrong order would still compile.
    return {messageNotification, groupNotification, channelNotification, momentNotification, showPreview};
}

// The templates are defined in this source file, so other sources can link only against the stores
// instantiated here. A further store type needs its own pair of lines.
template Settings NotificationSoundSettings::read(const Preferences&);
template Settings NotificationSoundSettings::read(const AccountPreferences&);
template void NotificationSoundSettings::write(Preferences&) const;
template void NotificationSoundSettings::write(AccountPreferences&) const;

} // namespace jorvex
