#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace jorvex::win32 {

/// Tells the shell under which identity and name this process's taskbar button and toasts appear.
bool registerApplication(const std::wstring& id, const std::wstring& displayName);

/// An icon in the taskbar's notification area, with its menu. Windows 10 and later show its balloon as a
/// toast. It lives on a thread that pumps messages, and comes back when the taskbar restarts.
class NotifyIcon {
public:
    struct Events {
        std::function<void(bool)> shownChanged;
        std::function<void()> clicked;
        /// Asks for showMenu().
        std::function<void()> menuWanted;
        std::function<void()> balloonClicked;
    };

    explicit NotifyIcon(Events events);
    ~NotifyIcon();

    /// A square of ARGB pixels; without any, the system's plain application icon shows.
    void show(int size, const std::uint32_t* pixels);
    void setToolTip(const std::wstring& text);
    /// An empty label is a separator. Waits for the user, and returns the chosen position or -1.
    int showMenu(const std::vector<std::wstring>& labels);
    /// Silent, and in place of the last one. An empty text withdraws it.
    bool setBalloon(const std::wstring& title, const std::wstring& text);

    static constexpr wchar_t windowClass[] = L"JorvexNotifyIcon";
    /// WM_APP + 1: how the shell reports what happens to the icon.
    static constexpr unsigned callbackMessage = 0x8001;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace jorvex::win32
