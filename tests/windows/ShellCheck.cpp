/*
 * Tries the host's Windows shell functions on the real system: registry, message ids, window list,
 * clipboard and disk. Where a check needs a certain state it creates it first, then compares what
 * the function reports. The exit code is failedChecks.
 */
#include "Check.h"
#include "host/platform/windows/Win32Shell.h"

#include <windows.h>

#include <fstream>
#include <future>

using namespace jorvex::host::win32;

namespace {

HWND createWindow(int x, DWORD style = WS_VISIBLE, DWORD extendedStyle = 0)
{
    return CreateWindowExW(extendedStyle, L"STATIC", L"", WS_POPUP | style, x, 50, 200, 100, nullptr, nullptr,
                           nullptr, nullptr);
}

WindowHandle handleOf(HWND window)
{
    return reinterpret_cast<WindowHandle>(window);
}

void checkTheme()
{
    constexpr wchar_t key[] = LR"(Software\Microsoft\Windows\CurrentVersion\Themes\Personalize)";
    // 0 must read as dark and 1 as light; once the value is deleted, its absence must read as
    // light too.
    for (const DWORD light : {0, 1}) {
        RegSetKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme", REG_DWORD, &light, sizeof light);
        CHECK(appsUseDarkTheme() == (light == 0));
    }
    RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme");
    CHECK(!appsUseDarkTheme());
}

void checkMessages()
{
    const auto eventOf = [](UINT id) {
        const MSG message{nullptr, id};
        return shellEventOf(&message);
    };
    // Windows assigns this id at run time, and the same name yields the same id, so it cannot be a
    // constant.
    CHECK(eventOf(RegisterWindowMessageW(L"TaskbarButtonCreated")) == ShellEvent::taskbarButtonCreated);
    CHECK(eventOf(WM_DWMCOLORIZATIONCOLORCHANGED) == ShellEvent::themeChanged);
    CHECK(eventOf(WM_PAINT) == ShellEvent::none);
}

void checkWindows()
{
    const auto below = handleOf(createWindow(10));
    createWindow(20, WS_VISIBLE, WS_EX_TOPMOST);
    createWindow(30, 0);
    createWindow(40, WS_VISIBLE, WS_EX_TRANSPARENT);
    std::vector<int> lefts;
    for (const auto& frame : windowFrames()) {
        // The desktop may hold other windows, so only frames with the top and size that
        // createWindow() gives are compared.
        if (frame.y == 50 && frame.width == 200 && frame.height == 100)
            lefts.push_back(frame.x);
    }
    // Front to back: the topmost window at 20 comes before the plain one at 10. The hidden one at
    // 30 and the transparent one at 40 are left out.
    CHECK(lefts == std::vector({20, 10}));
    CHECK(!isDesktopAt(below, 5, 5));

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    CHECK(updateUnreadOverlay(below, true));
    CHECK(updateUnreadOverlay(below, false));
}

void checkClipboard()
{
    // Asked from a second thread, since this one holds the clipboard itself. get() waits for the
    // answer, so the clipboard stays as it is meanwhile.
    const auto isBusyForOthers = [] { return std::async(std::launch::async, isClipboardBusy).get(); };
    CHECK(OpenClipboard(createWindow(0, 0)));
    CHECK(isBusyForOthers());
    CloseClipboard();
    CHECK(!isBusyForOthers());
}

void checkFiles()
{
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is checked.
    std::ofstream("C:\\picture.png") << "picture";
    CHECK(isPlainLocalFile(L"C:\\picture.png"));
    for (const auto* path : {L"C:\\picture.png:stream", L"C:\\missing.png", L"C:\\windows", L"picture.png",
                             L"\\\\server\\share\\picture.png", L"C:\\NUL"})
        CHECK(!isPlainLocalFile(path));
}

} // namespace

int main()
{
    checkTheme();
    checkMessages();
    checkWindows();
    checkClipboard();
    checkFiles();
    return failedChecks;
}
