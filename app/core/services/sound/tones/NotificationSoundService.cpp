/*
 * Decides whether a notification may sound and plays it, and keeps the settings in step between
 * memory, the account's preferences, the alert centre and the server. Changes pass through
 * adopt(), and a change of account through reload(); both end by updating the alert centre and
 * emitting changed(). Of the settings, only the message preview switch is exchanged with the
 * server. Notifications and previews have a player each, and a call silences both.
 */
#include "core/services/sound/tones/NotificationSoundService.h"

#include "core/network/ApiClient.h"
#include "core/platform/HostChannels.h"
#include "core/services/sound/tones/AlertTones.h"
#include "core/utils/Log.h"

namespace jorvex {
namespace {

constexpr auto component = "NotificationService";
constexpr auto pushSettingsPath = "user/push-settings";

bool isTimelineEvent(NotificationType type)
{
    using enum NotificationType;
    return type == momentLike || type == momentComment || type == momentReply;
}

} // namespace

const Provider<NotificationSoundService> notificationSoundServiceProvider{
    Lifetime::process, [] {
        return std::make_unique<NotificationSoundService>(preferencesProvider(), appContainer(),
                                                          alertCenterProvider(), apiClientProvider(),
                                                          audioDevicesProvider(), hostChannelsProvider());
    }};

NotificationSoundService::NotificationSoundService(Preferences& preferences, Container& container,
                                                   AlertCenter& alerts, ApiClient& api, AudioDevices& devices,
                                                   const HostChannels& host)
    : preferences_(preferences),
      container_(container),
      alerts_(alerts),
      api_(api),
      host_(host),
      notificationPlayer_(devices),
      previewPlayer_(devices)
{
    // Loads the settings before connecting, so that the first wanted tone already meets the
    // account's own.
    reload();
    connect(&container, &Container::accountChanged, this, &NotificationSoundService::reload);
    connect(&alerts, &AlertCenter::toneWanted, this,
            [this](NotificationType type, bool inApp) { playNotification(type, inApp); });
}

Task<> NotificationSoundService::saveSettings(NotificationSoundSettings settings)
{
    // Compared before adopt() overwrites the old settings.
    const bool previewChanged = settings.showPreview != settings_.showPreview;
    adopt(settings);
    if (previewChanged) {
        // Outdates the ticket of a syncSettingsToServer() that still awaits its reply, so that an
        // older answer cannot undo this choice.
        previewSettingChanges_.next();
        co_await syncPushSettingsToServer(settings.showPreview);
    }
}

Task<> NotificationSoundService::syncSettingsToServer()
{
    // Off on this side needs no reading: it is sent at once.
    if (!settings_.showPreview)
        co_return co_await syncPushSettingsToServer(false);

    // Taken before the request, to notice a preview change made while it runs.
    const auto ticket = previewSettingChanges_.current();
    const auto response = co_await api_.get(pushSettingsPath, {.fresh = true});
    if (!response.isSuccess()) {
        logLine(component) << "Cannot read preview preference:" << response.code;
    } else if (previewSettingChanges_.isCurrent(ticket) &&
               response.data["show_preview"].tryBoolean() == false) {
        // Reached only when the server explicitly says false; true or a missing value changes
        // nothing. The copy is taken after the wait, so other settings saved meanwhile survive.
        auto settings = settings_;
        settings.showPreview = false;
        adopt(settings);
    }
}

Task<> NotificationSoundService::playNotification(NotificationType type, bool inApp)
{
    // Evaluated afresh at each call, so a call that begins or a switch turned off during a wait
    // still counts.
    const auto stillWanted = [this, type, inApp] { return shouldPlaySound(type, inApp); };
    try {
        co_await playAlertTone(&notificationPlayer_, AlertKind::message, settings_.selectedSound,
                               stillWanted);
    } catch (const SoundError& error) {
        logLine(component) << "Playback failed:" << error.what();
        // Asked again, since the failed attempts took time and the beep must respect the same
        // switches.
        if (stillWanted())
            windowsAlertFallback(&host_);
    }
}

Task<> NotificationSoundService::previewSound(SoundOption option)
{
    // Stops the earlier preview before the checks, so that picking "none" also silences it.
    stopPreview();
    const auto asset = soundAsset(option);
    if (callOwnsAudio_ || asset.isEmpty())
        co_return;
    try {
        co_await playBundledAlert(&previewPlayer_, asset);
    } catch (const SoundError& error) {
        logLine(component) << "Preview failed:" << error.what();
    }
}

void NotificationSoundService::setCallOwnsAudio(bool owns)
{
    callOwnsAudio_ = owns;
    if (owns) {
        notificationPlayer_.stop();
        stopPreview();
    }
}

bool NotificationSoundService::shouldPlaySound(NotificationType type, bool inApp) const
{
    // All conditions must hold. A momentLike in the foreground needs inAppSound and momentSound,
    // and soundEnabled plays no part; in the background soundEnabled takes the place of
    // inAppSound.
    return !callOwnsAudio_ && settings_.selectedSound != SoundOption::none &&
           (inApp ? settings_.inAppSound : settings_.soundEnabled) && alerts_.shouldShowNotification(type) &&
           (settings_.momentSound || !isTimelineEvent(type));
}

// Unlike adopt(), this writes nothing back to the preferences.
void NotificationSoundService::reload()
{
    stopPreview();
    settings_ = container_.accountId().isEmpty() ? NotificationSoundSettings()
                                                 : NotificationSoundSettings::read(accountPreferences());
    alerts_.setSwitches(settings_.alertSwitches());
    emit changed();
}

// Listeners to changed() find the settings stored and the alert centre updated, as the signal
// comes last. While nobody is signed in, the settings live in memory only and the next reload()
// replaces them.
void NotificationSoundService::adopt(const NotificationSoundSettings& settings)
{
    settings_ = settings;
    if (!container_.accountId().isEmpty()) {
        auto preferences = accountPreferences();
        settings_.write(preferences);
    }
    alerts_.setSwitches(settings_.alertSwitches());
    emit changed();
}

Task<> NotificationSoundService::syncPushSettingsToServer(bool showPreview)
{
    // Noted before queueing: if the identity changes while this waits its turn, the write is
    // dropped, or one account's choice would be sent as another's.
    const auto identity = api_.identityRevision();
    // Held until the coroutine ends and so across the request, which keeps two writes from
    // overlapping.
    const auto turn = co_await serverWrites_.enter();
    if (identity != api_.identityRevision())
        co_return;
    const auto response = co_await api_.put(pushSettingsPath, QJsonObject{{"show_preview", showPreview}});
    if (!response.isSuccess())
        logLine(component) << "Preview sync failed:" << response.code;
}

} // namespace jorvex
