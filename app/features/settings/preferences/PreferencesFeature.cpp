#include "core/router/Features.h"

namespace jorvex {
namespace {

/// An appearance page: of every conversation, or with `chat_id` of that group alone.
Router::PageBuilder appearancePage(const QString& view)
{
    return
        [view](const Address& address) { return Page{view, {{"chatId", address.query.value("chat_id")}}}; };
}

} // namespace

/// The pages that tune the app on this device: chat appearance, notifications, storage, stickers, help.
void registerPreferencesFeature(Features& features)
{
    auto& router = features.router;
    router.add("/settings/chat-settings", appearancePage("Jorvex.Preferences/ChatSettingsPage"));
    router.add("/settings/font-size", appearancePage("Jorvex.Preferences/MessageFontPage"));
    router.add("/settings/chat-background", appearancePage("Jorvex.Preferences/BackgroundPickerPage"));
    router.add("/settings/bubble-colors", appearancePage("Jorvex.Preferences/BubbleColorPickerPage"));
    router.add("/settings/notifications", Page{"Jorvex.Preferences/NotificationSettingsPage"});
    router.add("/settings/data-storage", Page{"Jorvex.Preferences/DataStoragePage"});
    router.add("/settings/stickers", Page{"Jorvex.Preferences/StickersPage"});
    router.add("/settings/personalization", Page{"Jorvex.Preferences/PersonalizationPage"});
    router.add("/settings/help", Page{"Jorvex.Preferences/HelpCenterPage"});
    router.add("/settings/credits", Page{"Jorvex.Preferences/ContentCreditsPage"});
}

} // namespace jorvex
