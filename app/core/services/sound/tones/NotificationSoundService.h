#pragma once

#include "core/services/sound/AudioPlayer.h"
#include "core/services/sound/tones/NotificationSoundSettings.h"

namespace jorvex {

class ApiClient;
class HostChannels;

/// Keeps the signed-in account's notification settings, and plays the tone that the alert centre asks for. A
/// newer tone cuts an older one short. No operation throws.
class NotificationSoundService : public QObject {
    Q_OBJECT

public:
    NotificationSoundService(Preferences& preferences, Container& container, AlertCenter& alerts,
                             ApiClient& api, AudioDevices& devices, const HostChannels& host);

    const NotificationSoundSettings& settings() const { return settings_; }
    /// The settings hold at once; the task ends when the server has been told of a changed preview switch.
    Task<> saveSettings(NotificationSoundSettings settings);
    /// Whichever side has turned message previews off wins.
    Task<> syncSettingsToServer();

    /// `inApp` tells that the application is in the foreground.
    Task<> playNotification(NotificationType type, bool inApp);
    Task<> previewSound(SoundOption option);
    void stopPreview() { previewPlayer_.stop(); }
    /// From the first ring of a call to its end, neither tones nor previews sound.
    void setCallOwnsAudio(bool owns);
    bool callOwnsAudio() const { return callOwnsAudio_; }

signals:
    void changed();

private:
    bool shouldPlaySound(NotificationType type, bool inApp) const;
    void adopt(const NotificationSoundSettings& settings);
    /// The settings of whoever is signed in now; the defaults while nobody is.
    void reload();
    AccountPreferences accountPreferences() const { return {preferences_, container_.accountId()}; }
    Task<> syncPushSettingsToServer(bool showPreview);

    Preferences& preferences_;
    Container& container_;
    AlertCenter& alerts_;
    ApiClient& api_;
    const HostChannels& host_;
    NotificationSoundSettings settings_;
    AudioPlayer notificationPlayer_;
    AudioPlayer previewPlayer_;
    Generation previewSettingChanges_;
    SerialQueue serverWrites_;
    bool callOwnsAudio_ = false;
};

extern const Provider<NotificationSoundService> notificationSoundServiceProvider;

} // namespace jorvex
