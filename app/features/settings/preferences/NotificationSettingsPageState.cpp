/*
 * Serves the notification page straight from the sound service: switches, tone labels and picker
 * lists are read from its settings on each call, and its change signal is passed on as the page's.
 * Writes take the service's settings, change one value and save the whole. The tone sheet receives
 * this object, so it can call preview(), and its result names the tone to save.
 */
#include "features/settings/preferences/NotificationSettingsPageState.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

using Settings = NotificationSoundSettings;

// Reading and writing share this table, so a switch missing here is neither reported by switches()
// nor accepted by setSwitch().
constexpr std::pair<const char*, bool Settings::*> switchFields[] = {
    {"messageNotification", &Settings::messageNotification},
    {"groupNotification", &Settings::groupNotification},
    {"channelNotification", &Settings::channelNotification},
    {"momentNotification", &Settings::momentNotification},
    {"showPreview", &Settings::showPreview},
    {"soundEnabled", &Settings::soundEnabled},
    {"vibrateEnabled", &Settings::vibrateEnabled},
    {"momentSound", &Settings::momentSound},
    {"inAppSound", &Settings::inAppSound},
    {"inAppVibrate", &Settings::inAppVibrate},
};

// The order is part of the contract: labels, titles and choices are listed by it, and chooseTone()
// casts the same positions, 0 to 2, to AlertKind.
constexpr AlertKind kinds[] = {AlertKind::message, AlertKind::voice, AlertKind::video};

std::optional<SoundOption> toneNamed(AlertKind kind, const QString& name)
{
    // Searches only the tones allowed for this kind, so the name of a tone that belongs to another
    // kind alone gives nothing.
    const auto& tones = allowedTones(kind);
    const auto found = std::ranges::find(tones, name, soundName);
    return found == tones.end() ? std::nullopt : std::optional(*found);
}

} // namespace

QString toneTitle(AlertKind kind)
{
    if (kind == AlertKind::message)
        return localized("alert_tone");
    return kind == AlertKind::voice ? pickText("语音来电铃声", "語音來電鈴聲", "Voice Ringtone")
                                    : pickText("视频来电铃声", "視訊來電鈴聲", "Video Ringtone");
}

QVariantList toneChoices(AlertKind kind, SoundOption current)
{
    QVariantList list;
    for (const auto tone : allowedTones(kind)) {
        list.append(QVariantMap{{"name", soundName(tone)},
                                {"label", localizedLabel(tone)},
                                {"plays", !soundAsset(tone).isEmpty()},
                                {"chosen", tone == current}});
    }
    return list;
}

void NotificationSettingsPageState::start()
{
    connect(&service_, &NotificationSoundService::changed, this, &PageState::changed);
}

NotificationSettingsPageState::~NotificationSettingsPageState()
{
    // No preview outlives the page.
    service_.stopPreview();
}

QVariantMap NotificationSettingsPageState::switches() const
{
    QVariantMap map;
    for (const auto& [name, field] : switchFields)
        map.insert(name, service_.settings().*field);
    return map;
}

QStringList NotificationSettingsPageState::toneLabels() const
{
    QStringList labels;
    for (const auto kind : kinds)
        labels.append(localizedLabel(service_.settings().tone(kind)));
    return labels;
}

QStringList NotificationSettingsPageState::toneTitles() const
{
    QStringList titles;
    for (const auto kind : kinds)
        titles.append(toneTitle(kind));
    return titles;
}

QVariantList NotificationSettingsPageState::allToneChoices() const
{
    QVariantList lists;
    // The QVariant wrapper keeps each kind's list as one element. A bare QVariantList would pick
    // the append overload that joins lists, leaving one flat list instead of three.
    for (const auto kind : kinds)
        lists.append(QVariant(toneChoices(kind, service_.settings().tone(kind))));
    return lists;
}

void NotificationSettingsPageState::setSwitch(const QString& name, bool on)
{
    const auto found = std::ranges::find(switchFields, name, [](const auto& entry) { return entry.first; });
    if (found == std::end(switchFields))
        return;
    // Changes one member of a copy, so the other switches and the tones are saved as they were.
    auto settings = service_.settings();
    settings.*found->second = on;
    service_.saveSettings(settings);
}

void NotificationSettingsPageState::preview(const QString& tone)
{
    // The name comes without its kind, so the kinds are tried in order and the first that allows
    // it decides what is played.
    for (const auto kind : kinds) {
        if (const auto option = toneNamed(kind, tone)) {
            service_.previewSound(*option);
            return;
        }
    }
}

Task<> NotificationSettingsPageState::showTones(AlertKind kind)
{
    const auto chosen = co_await router().show(sheetPage(
        "Jorvex.Preferences/ToneSheet", {{"kind", int(kind)}, {"page", QVariant::fromValue(this)}}));
    // Runs whatever the sheet returned, so closing it without a choice silences the preview too.
    service_.stopPreview();
    // The settings are read again after the wait, so a switch changed while the sheet was open is
    // not overwritten by an older copy.
    if (const auto tone = toneNamed(kind, chosen.toString()))
        service_.saveSettings(service_.settings().withTone(kind, *tone));
}

Task<> NotificationSettingsPageState::confirmReset()
{
    if (!co_await confirmSetting({.title = localized("reset_all_notification_settings"),
                                  .message = localized("confirm_reset_notifications"),
                                  .confirmLabel = localized("reset"),
                                  .destructive = true}))
        co_return;
    // The empty braces stand for default settings, so switches and tones are all reset together.
    // Waiting here keeps the message from appearing before the save has ended.
    co_await service_.saveSettings({});
    AppSnackBar::plain(localized("reset_to_default"));
}

} // namespace jorvex
