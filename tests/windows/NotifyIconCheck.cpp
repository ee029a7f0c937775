#include "Check.h"
#include "core/services/desktop/platform/windows/NotifyIcon.h"

#include <windows.h>

#include <shellapi.h>

using namespace jorvex::win32;

int main()
{
    CHECK(registerApplication(L"com.jvx.jorvex", L"Jorvex"));

    std::string heard;
    NotifyIcon icon({.shownChanged = [&](bool shown) { heard += shown ? "shown " : "hidden "; },
                     .clicked = [&] { heard += "click "; },
                     .menuWanted = [&] { heard += "menu "; },
                     .balloonClicked = [&] { heard += "balloon "; }});
    CHECK(!icon.setBalloon(L"Bob", L"Before the icon is there"));
    icon.setToolTip(std::wstring(500, L'x'));
    const std::vector<std::uint32_t> pixels(32 * 32, 0xFF3390EC);
    icon.show(32, pixels.data());
    CHECK(icon.setBalloon(std::wstring(500, L'x'), std::wstring(5000, L'x')));
    CHECK(icon.setBalloon({}, {}));

    const HWND window = FindWindowW(NotifyIcon::windowClass, nullptr);
    for (const int event : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, NIN_BALLOONUSERCLICK})
        SendMessageW(window, NotifyIcon::callbackMessage, 0, event);
    SendMessageW(window, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    CHECK(heard == "shown click menu balloon shown ");

    // The open menu takes these keys from the queue; the separator is skipped.
    for (const int key : {VK_DOWN, VK_DOWN, VK_RETURN})
        PostMessageW(window, WM_KEYDOWN, key, 0);
    CHECK(icon.showMenu({L"Open", L"", L"Exit"}) == 2);
    return failedChecks;
}
