/*
 * Connects the appearance pages to one ChatAppearance, chosen by the "chatId" argument, and passes
 * its changes on to the bindings. Reading goes through that object, while saving goes either to
 * the room or to the app-wide settings. The object exists only after start(), which is why the
 * getters allow for its absence.
 */
#include "features/settings/preferences/AppearancePageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/services/sound/tones/NotificationSoundService.h"

namespace jorvex {

void AppearancePageState::start()
{
    chatId_ = argument("chatId");
    appearance_ = chatAppearanceProvider(chatId_);
    connect(appearance_.get(), &ChatAppearance::changed, this, [this] {
        // Runs before the signal, so that what a subclass updates here is ready when the bindings
        // read again.
        follow();
        emit changed();
    });
    emit changed();
}

void ChatSettingsPageState::start()
{
    // The preview setting lives in the sound service, not in the appearance, so it needs a
    // connection of its own besides the base's.
    AppearancePageState::start();
    connect(&notificationSoundServiceProvider(), &NotificationSoundService::changed, this,
            &PageState::changed);
}

bool ChatSettingsPageState::showPreview() const
{
    return notificationSoundServiceProvider().settings().showPreview;
}

QString ChatSettingsPageState::fontSizeText() const
{
    return appearance() ? QString::number(qRound(appearance()->fontSize())) : QString();
}

void ChatSettingsPageState::setShowPreview(bool show)
{
    auto& service = notificationSoundServiceProvider();
    // A copy of all the settings, so that saving changes one field and keeps the others.
    auto settings = service.settings();
    settings.showPreview = show;
    service.saveSettings(settings);
}

double MessageFontPageState::size() const
{
    // Once the slider has moved, its value wins over later changes of the stored size.
    if (chosen_)
        return *chosen_;
    return appearance() ? std::clamp(appearance()->fontSize(), smallestFontSize, largestFontSize) : 14;
}

QString fontSizeLabel(double size)
{
    // Compared exactly: 14 reads "Standard", while 14.2 reads "14".
    if (size == 14)
        return pickText("标准", "標準", "Standard");
    return QString::number(qRound(size));
}

QString MessageFontPageState::sizeLabel() const
{
    return fontSizeLabel(size());
}

void MessageFontPageState::choose(double size)
{
    chosen_ = std::clamp(size, smallestFontSize, largestFontSize);
    emit changed();
}

void MessageFontPageState::done()
{
    // In room mode a size that could not be saved keeps the page open, with the choice still in
    // place.
    if (!roomMode())
        messageSettingsProvider().setFontSize(size());
    else if (!appearance()->saveRoomFontSize(size()))
        return;
    close();
}

} // namespace jorvex
