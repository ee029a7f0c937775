/*
 * Combines a room's own background, bubble colours and font size with the global settings, each
 * value on its own, and caches the result for the view. merge() runs at construction, after a
 * global change and after a successful save; a failed save leaves the cached look alone and shows
 * a message.
 */
#include "shared/appearance/ChatAppearance.h"

#include "core/i18n/AppLanguage.h"
#include "core/router/AppSnackBar.h"

namespace jorvex {

const Family<ChatAppearance> chatAppearanceProvider{
    0s, [](const QString& groupId) {
        return std::make_unique<ChatAppearance>(
            RoomStyle(preferencesProvider(), appContainer().accountId(), groupId), chatBackgroundProvider(),
            bubbleColorProvider(), messageSettingsProvider());
    }};

ChatAppearance::ChatAppearance(RoomStyle room, const ChatBackgroundNotifier& background,
                               const BubbleColorNotifier& bubbles, const MessageSettingsNotifier& settings)
    : room_(std::move(room)), globalBackground_(background), globalBubbles_(bubbles), settings_(settings)
{
    connect(&background, &ChatBackgroundNotifier::changed, this, &ChatAppearance::merge);
    connect(&bubbles, &BubbleColorNotifier::changed, this, &ChatAppearance::merge);
    connect(&settings, &MessageSettingsNotifier::changed, this, &ChatAppearance::merge);
    // Fills the values before the first read, since no notifier has signalled yet.
    merge();
}

bool ChatAppearance::useDefault(RoomOption option)
{
    if (option == RoomOption::Background)
        return saved(room_.saveBackground({}));
    // An empty value removes the group's own choice, so merge() finds none and takes the global
    // one.
    return saved(option == RoomOption::Bubbles ? room_.saveBubbles({}) : room_.saveFontSize({}));
}

void ChatAppearance::merge()
{
    background_ = room_.background().value_or(globalBackground_.value());
    bubbles_ = room_.bubbles().value_or(globalBubbles_.value());
    fontSize_ = room_.fontSize().value_or(settings_.value().fontSize);
    emit changed();
}

bool ChatAppearance::saved(bool success)
{
    if (success)
        merge();
    else
        AppSnackBar::plain(pickText("保存失败，请重试", "儲存失敗，請重試", "Could not save. Try again."));
    return success;
}

} // namespace jorvex
