/*
 * Keeps the tray's menu and tooltip in step with the display name, the language and the unread
 * count, and turns clicks into window commands and signals. Until initialize has run, changes are
 * only stored, and it then shows them all at once. The entries for settings and about are offered
 * only while there is a shell to answer them.
 */
#include "core/services/desktop/TrayService.h"

#include "core/i18n/AppLanguage.h"
#include "core/services/desktop/window/WindowService.h"
#include "core/services/session/SystemSettingsService.h"
#include "core/utils/Log.h"

#include <QGuiApplication>

namespace jorvex {
namespace {

// These keys go out with the menu and come back to runCommand, so commands do not depend on the
// translated labels.
constexpr auto showKey = "show";
constexpr auto notificationsKey = "notifications";
constexpr auto aboutKey = "about";
constexpr auto exitKey = "exit";

} // namespace

const Provider<TrayService> trayServiceProvider{Lifetime::process, [] {
                                                    return std::make_unique<TrayService>(
                                                        notificationAreaProvider(), windowServiceProvider(),
                                                        systemSettingsProvider());
                                                }};

TrayService::TrayService(NotificationArea& area, WindowService& window,
                         const SystemSettingsNotifier& settings)
    : area_(area), window_(window), settings_(settings)
{
    // Connected before initialize shows the icon, so that the window hears of the first change.
    connect(&area, &NotificationArea::iconShownChanged, &window, &WindowService::setHasTray);
    connect(&area, &NotificationArea::menuItemClicked, this, &TrayService::runCommand);
    connect(&area, &NotificationArea::iconClicked, this,
            [this] { window_.isMinimized() ? window_.restoreFromTray() : window_.minimize(); });
}

void TrayService::initialize()
{
    // Sets the flag before refreshLabels, which does nothing without it. A second call returns
    // here.
    if (std::exchange(initialized_, true))
        return;
    refreshLabels();
    area_.showIcon(QGuiApplication::windowIcon());
    logLine("Tray") << "Initialized";
}

void TrayService::refreshLabels()
{
    if (!initialized_)
        return;
    area_.setMenu(menu());
    area_.setToolTip(toolTip());
}

void TrayService::updateUnreadCount(int count)
{
    // The count is stored even before initialize, whose refreshLabels then puts it into the
    // tooltip. An unchanged count leaves the tray alone.
    if (std::exchange(unreadCount_, count) != count && initialized_)
        area_.setToolTip(toolTip());
}

void TrayService::offerShellCommands(QObject& shell)
{
    shell_ = &shell;
    // Builds the menu again when the shell is destroyed, since the menu depends on shell_.
    connect(&shell, &QObject::destroyed, this, &TrayService::refreshLabels);
    refreshLabels();
}

QString TrayService::toolTip() const
{
    const auto name = settings_.value().displayName();
    // A count of 3 adds " (3 unread)" to the name in English; 0 leaves the bare name.
    return unreadCount_ < 1
               ? name
               : name + pickText(" (%1 条未读)", " (%1 則未讀)", " (%1 unread)").arg(unreadCount_);
}

QList<TrayMenuItem> TrayService::menu() const
{
    const auto name = settings_.value().displayName();
    // The empty second item is a separator.
    QList<TrayMenuItem> items{{showKey, pickText("打开", "打開", "Open ") + name}, {}};
    if (shell_) {
        items.append({notificationsKey, pickText("通知设置", "通知設定", "Notification Settings")});
        items.append({aboutKey, pickText("关于", "關於", "About ") + name});
    }
    items.append({exitKey, pickText("退出", "退出", "Exit")});
    return items;
}

void TrayService::runCommand(const QString& key)
{
    // Handled first, so that a hidden window is not brought back just to be closed.
    if (key == exitKey) {
        window_.close();
        return;
    }
    // All other commands need the window, so it is restored before a signal goes out. The show
    // command ends with this.
    window_.restoreFromTray();
    if (key == notificationsKey)
        emit openNotificationSettings();
    else if (key == aboutKey)
        emit showAbout();
}

} // namespace jorvex
