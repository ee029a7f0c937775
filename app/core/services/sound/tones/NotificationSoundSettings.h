#pragma once

#include "core/services/desktop/alerts/AlertCenter.h"
#include "core/services/sound/tones/SoundOption.h"

namespace jorvex {

/// The user's notification switches and tones on this device.
struct NotificationSoundSettings {
    bool messageNotification = true;
    bool groupNotification = true;
    bool channelNotification = true;
    bool momentNotification = true;
    bool showPreview = true;
    /// While the application is in the background; inAppSound and inAppVibrate hold in the foreground.
    bool soundEnabled = true;
    bool vibrateEnabled = true;
    bool momentSound = true;
    bool inAppSound = true;
    bool inAppVibrate = true;
    SoundOption selectedSound = SoundOption::coin;
    SoundOption voiceSound = SoundOption::classic;
    SoundOption videoSound = SoundOption::classic;

    template <class Store>
    static NotificationSoundSettings read(const Store& preferences);
    template <class Store>
    void write(Store& preferences) const;

    SoundOption tone(AlertKind kind) const;
    NotificationSoundSettings withTone(AlertKind kind, SoundOption option) const;
    AlertSwitches alertSwitches() const;

    bool operator==(const NotificationSoundSettings&) const = default;
};

} // namespace jorvex
