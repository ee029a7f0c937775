/*
 * Shows the tray icon, its menu and the toasts through one NotifyIcon, whose callbacks become the
 * signals of NotificationArea. The menu and the last toast are kept here, because the icon reports
 * only a position in the menu or a bare click on the balloon, and the signals need a key or a
 * payload.
 */
#include "core/services/desktop/NotificationArea.h"
#include "core/services/desktop/platform/windows/NotifyIcon.h"
#include "core/utils/Log.h"

namespace jorvex {
namespace {

constexpr int iconSize = 32;

/// One toast shows at a time, so each takes the place of the last.
class WindowsNotificationArea : public NotificationArea {
public:
    WindowsNotificationArea()
    {
        if (!win32::registerApplication(L"com.jvx.jorvex", L"Jorvex"))
            logLine("DesktopNotification") << "Failed to initialize: the identity was not registered";
    }

    void showIcon(const QIcon& icon) override
    {
        const auto image =
            icon.pixmap(QSize(iconSize, iconSize), 1).toImage().convertToFormat(QImage::Format_ARGB32);
        // An empty icon gives a null image, hence size 0 and a null pointer, for which NotifyIcon
        // uses a stock icon.
        icon_.show(std::min(image.width(), image.height()),
                   reinterpret_cast<const std::uint32_t*>(image.constBits()));
    }

    void setToolTip(const QString& text) override { icon_.setToolTip(text.toStdWString()); }
    void setMenu(const QList<TrayMenuItem>& items) override { menu_ = items; }

    void showToast(const Toast& toast) override
    {
        // A later click takes its payload from here, and cancelToast compares the id, so an id
        // that a newer toast has replaced is ignored.
        toast_ = toast;
        const QString text = toast.body + '\n' + toast.applicationName;
        if (!icon_.setBalloon(toast.title.toStdWString(), text.toStdWString()))
            logLine("DesktopNotification") << "Failed to show notification: there is no taskbar";
    }

    void cancelToast(int id) override
    {
        if (toast_.id == id)
            icon_.setBalloon({}, {});
    }

private:
    void showMenu()
    {
        // A copy, because events are handled while the menu is open.
        const auto items = menu_;
        std::vector<std::wstring> labels;
        for (const auto& item : items)
            labels.push_back(item.label.toStdWString());
        // The number counts separators too, so it indexes items directly; -1 means that nothing
        // was chosen.
        if (const int chosen = icon_.showMenu(labels); chosen >= 0)
            emit menuItemClicked(items.at(chosen).key);
    }

    QList<TrayMenuItem> menu_;
    Toast toast_;
    // Declared last and so destroyed first: its callbacks use the menu and the toast above.
    win32::NotifyIcon icon_{{.shownChanged = [this](bool shown) { emit iconShownChanged(shown); },
                             .clicked = [this] { emit iconClicked(); },
                             .menuWanted = [this] { showMenu(); },
                             .balloonClicked = [this] { emit toastClicked(toast_.payload); }}};
};

} // namespace

std::unique_ptr<NotificationArea> makeSystemNotificationArea()
{
    return std::make_unique<WindowsNotificationArea>();
}

} // namespace jorvex
