#pragma once

#include "core/router/PageState.h"
#include "core/services/sound/tones/NotificationSoundService.h"

namespace jorvex {

/// The notification switches and the three tones, each heard before it is chosen. The page keeps nothing of
/// its own: every change goes to the notification service, which keeps and applies it.
class NotificationSettingsPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    /// By the names of the settings' switches, such as "groupNotification".
    Q_PROPERTY(QVariantMap switches READ switches NOTIFY changed)
    /// The labels of the message tone, the voice ringtone and the video ringtone.
    Q_PROPERTY(QStringList toneLabels READ toneLabels NOTIFY changed)
    Q_PROPERTY(QStringList toneTitles READ toneTitles NOTIFY changed)
    /// For each kind, what its picker lists.
    Q_PROPERTY(QVariantList toneChoices READ allToneChoices NOTIFY changed)

public:
    ~NotificationSettingsPageState() override;

    QVariantMap switches() const;
    QStringList toneLabels() const;
    QStringList toneTitles() const;
    QVariantList allToneChoices() const;

    Q_INVOKABLE void setSwitch(const QString& name, bool on);
    /// `kind` is 0 for messages, 1 for voice calls and 2 for video calls.
    Q_INVOKABLE void chooseTone(int kind) { showTones(AlertKind(std::clamp(kind, 0, 2))); }
    Q_INVOKABLE void preview(const QString& tone);
    Q_INVOKABLE void reset() { confirmReset(); }

private:
    void start() override;
    Task<> showTones(AlertKind kind);
    Task<> confirmReset();

    NotificationSoundService& service_ = notificationSoundServiceProvider();
};

/// The title of a tone's row and picker.
QString toneTitle(AlertKind kind);
/// What the picker lists for a kind: each tone's `name`, `label`, whether it `plays` and whether it is
/// `chosen`.
QVariantList toneChoices(AlertKind kind, SoundOption current);

} // namespace jorvex
