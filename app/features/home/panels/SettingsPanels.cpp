/*
 * Registers the desktop panels of the settings and of the group and channel editors with the
 * router. A panel's factory looks up the page at an address, turns it into an embedded child and
 * wraps it in a frame page together with a title. The lookup happens when the factory runs, so the
 * addressed pages may be registered after these panels.
 */
#include "features/home/panels/SettingsPanels.h"

namespace jorvex {
namespace {

const QString frameView = QStringLiteral("Jorvex.Home/DesktopSettingsPanel");

// Works on its own copy of the page, so the caller's arguments and presentation stay as they were.
// An "embedded" argument that is already there is overwritten.
Page embeddedChild(Page page)
{
    page.arguments.insert("embedded", true);
    page.presentation = Page::Presentation::page;
    page.transition = Page::Transition::none;
    return page;
}

Page framed(QVariantMap title, Page child, const QString& identity)
{
    // The child travels to the view as a QVariant among the arguments, next to the titleKey or
    // titleTexts entry that the caller put in the map.
    title.insert("child", QVariant::fromValue(embeddedChild(std::move(child))));
    return {
        .view = frameView, .arguments = title, .transition = Page::Transition::none, .identity = identity};
}

struct SettingsPanel {
    DesktopPanelType type;
    const char* titleKey;
    /// The address of the page that the frame holds.
    const char* address;
    const char* identity;
};

const SettingsPanel settingsPanels[] = {
    {DesktopPanelType::settingsProfile, "profile", "/settings/edit-profile", "settings_profile"},
    {DesktopPanelType::settingsNotification, "notification_settings", "/settings/notifications",
     "settings_notification"},
    {DesktopPanelType::settingsPrivacy, "privacy", "/settings/privacy", "settings_privacy"},
    {DesktopPanelType::settingsDataStorage, "data_storage", "/settings/data-storage", "settings_data"},
    {DesktopPanelType::settingsChatSettings, "chat_settings", "/settings/chat-settings", "settings_chat"},
    {DesktopPanelType::settingsDevices, "devices", "/settings/devices", "settings_devices"},
    {DesktopPanelType::settingsStickers, "stickers_emoji", "/settings/stickers", "settings_stickers"},
    {DesktopPanelType::settingsFaq, "faq", "/settings/help", "settings_faq"},
};

} // namespace

Page desktopSettingsPanel(const QString& titleKey, Page child, const QString& identity)
{
    return framed({{"titleKey", titleKey}}, std::move(child), identity);
}

Page desktopSettingsPanel(const QStringList& titleTexts, Page child, const QString& identity)
{
    return framed({{"titleTexts", titleTexts}}, std::move(child), identity);
}

void addSettingsPanels(Router& router)
{
    for (const auto& panel : settingsPanels) {
        // The row is captured by value but the router by reference, so the router has to outlive
        // the factory.
        router.addPanel(panel.type, [&router, panel](const DesktopProfileInfo&) {
            return desktopSettingsPanel(panel.titleKey, router.pageFor(panel.address), panel.identity);
        });
    }

    // Both editors are one page, which tells a channel from a group by the chat.
    const auto addEditor = [&router](DesktopPanelType type, const QStringList& title, const QString& prefix) {
        router.addPanel(type, [&router, title, prefix](const DesktopProfileInfo& panel) {
            // The chat's id goes into both address and identity: target 42 gives the address parts
            // group, edit and 42, and the identity group_edit_42 or channel_edit_42.
            return desktopSettingsPanel(title, router.pageFor(makeAddress({"group", "edit", panel.targetId})),
                                        prefix + panel.targetId);
        });
    };
    addEditor(DesktopPanelType::groupEdit, {"编辑群组", "編輯群組", "Edit Group"}, "group_edit_");
    addEditor(DesktopPanelType::channelEdit, {"编辑频道", "編輯頻道", "Edit Channel"}, "channel_edit_");
}

} // namespace jorvex
