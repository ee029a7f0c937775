/*
 * Asks Windows about windows, input, the clipboard, files and the theme, and changes how a window
 * and its taskbar button look. The functions hold no state between calls, apart from one message
 * number that is registered once, so most answers describe only the moment of the call. Failures
 * of the system calls do not throw: they come back as an empty optional, as false or as a cautious
 * answer, or are ignored where only looks are at stake.
 */
#include "host/platform/windows/Win32Shell.h"

#include "host/platform/UnreadOverlay.h"

#include <windows.h>

#include <dwmapi.h>
#include <shobjidl.h>

#include <array>
#include <cstdio>
#include <iostream>

namespace jorvex::host::win32 {
namespace {

/// DWMWA_USE_IMMERSIVE_DARK_MODE, which older SDKs do not name.
constexpr DWORD immersiveDarkMode = 20;

HWND toHwnd(WindowHandle window)
{
    return reinterpret_cast<HWND>(window);
}

void setFlag(WindowHandle window, DWORD attribute, bool on)
{
    // The attribute is read as a four-byte BOOL, so a bool must be widened first. The result is
    // ignored: where Windows does not know the attribute, the window keeps its look.
    const BOOL value = on;
    DwmSetWindowAttribute(toHwnd(window), attribute, &value, sizeof value);
}

HICON createUnreadIcon()
{
    // The mask has one bit per pixel, the leftmost in the highest bit, so a row of 16 takes two
    // bytes. Pixel 17 is x 1, y 1: it lies outside the disc, its colour is 0, and it sets 0x80 >>
    // 1 = 0x40 in byte 2. The caller owns the icon and must destroy it.
    constexpr int size = unreadOverlaySize;
    std::array<std::uint32_t, size * size> colours{};
    std::array<BYTE, size * size / 8> transparent{};
    for (int index = 0; index < size * size; ++index) {
        colours[index] = unreadOverlayPixel(index % size, index / size);
        if (colours[index] == 0)
            transparent[index / 8] |= 0x80 >> (index % 8);
    }
    return CreateIcon(nullptr, size, size, 1, 32, transparent.data(),
                      reinterpret_cast<const BYTE*>(colours.data()));
}

std::wstring classNameOf(HWND window)
{
    // A longer name is cut to 63 characters, which cannot make it equal to the short names
    // compared here. On failure the array stays zeroed and the name is empty.
    std::array<wchar_t, 64> name{};
    GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return name.data();
}

DWORD processOf(HWND window)
{
    // Stays 0 if the window is gone, which isDesktopAt checks for.
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

bool isCloaked(HWND window)
{
    // A cloaked window counts as visible to IsWindowVisible although nothing of it is on the
    // screen, such as one on another virtual desktop. If the query fails, the window is taken as
    // not cloaked.
    DWORD cloaked = 0;
    return SUCCEEDED(DwmGetWindowAttribute(window, DWMWA_CLOAKED, &cloaked, sizeof cloaked)) && cloaked != 0;
}

bool isPickable(HWND window)
{
    // WorkerW and Progman are the shell's desktop windows, which would otherwise offer a frame as
    // large as the screen.
    const auto name = classNameOf(window);
    return window != GetShellWindow() && IsWindowVisible(window) && !IsIconic(window) &&
           !(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) && name != L"WorkerW" &&
           name != L"Progman" && !isCloaked(window);
}

BOOL CALLBACK collectWindowFrame(HWND window, LPARAM frames)
{
    if (!isPickable(window))
        return TRUE;
    // The extended bounds leave out the invisible resizing border.
    RECT bounds{};
    // GetWindowRect steps in only if the compositor gives no bounds. Edges become a size: left 100
    // and right 900 give a width of 800.
    if (SUCCEEDED(DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &bounds, sizeof bounds)) ||
        GetWindowRect(window, &bounds)) {
        reinterpret_cast<std::vector<Frame>*>(frames)->push_back(
            {bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top});
    }
    // TRUE keeps the enumeration going; FALSE would end it at this window.
    return TRUE;
}

bool isKeyDown(int key)
{
    // The highest bit tells that the key is down now, and it is the sign of the SHORT. The lowest
    // bit alone, 0x0001, is positive and does not count.
    return GetAsyncKeyState(key) < 0;
}

} // namespace

void attachConsole()
{
    // The order matters: a console is allocated only if attaching failed and a debugger is
    // present. The streams are then reopened, as they do not yet lead to the new console.
    if (AttachConsole(ATTACH_PARENT_PROCESS) || !IsDebuggerPresent() || !AllocConsole())
        return;
    FILE* reopened = nullptr;
    freopen_s(&reopened, "CONOUT$", "w", stdout);
    freopen_s(&reopened, "CONOUT$", "w", stderr);
    std::ios::sync_with_stdio();
}

ShellEvent shellEventOf(const void* message)
{
    static const UINT taskbarButtonCreated = RegisterWindowMessageW(L"TaskbarButtonCreated");
    const UINT id = static_cast<const MSG*>(message)->message;
    // WM_SETTINGCHANGE comes for many settings, so themeChanged means that the theme may have
    // changed, not that it has.
    if (id == WM_DWMCOLORIZATIONCOLORCHANGED || id == WM_SETTINGCHANGE)
        return ShellEvent::themeChanged;
    // Registration returns 0 on failure, and WM_NULL is 0 too, so without the first test that
    // message would pass for the taskbar's.
    return id != 0 && id == taskbarButtonCreated ? ShellEvent::taskbarButtonCreated : ShellEvent::none;
}

std::optional<bool> appsUseDarkTheme()
{
    DWORD light = 0;
    DWORD size = sizeof light;
    if (RegGetValueW(HKEY_CURRENT_USER, LR"(Software\Microsoft\Windows\CurrentVersion\Themes\Personalize)",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size) != ERROR_SUCCESS)
        return std::nullopt;
    // The value tells of light, so 0 means dark. A missing value, or one of another type, has
    // already returned nothing.
    return light == 0;
}

void setDarkTitleBar(WindowHandle window, bool dark)
{
    setFlag(window, immersiveDarkMode, dark);
}

void setTransitionsDisabled(WindowHandle window, bool disabled)
{
    DwmFlush();
    setFlag(window, DWMWA_TRANSITIONS_FORCEDISABLED, disabled);
}

bool updateUnreadOverlay(WindowHandle window, bool shown)
{
    ITaskbarList3* taskbar = nullptr;
    if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&taskbar))))
        return false;
    const bool reached = SUCCEEDED(taskbar->HrInit());
    if (reached) {
        const HICON icon = shown ? createUnreadIcon() : nullptr;
        // A null icon takes the overlay away. The result covers reaching the taskbar, not whether
        // this call succeeded.
        taskbar->SetOverlayIcon(toHwnd(window), icon, shown ? L"Unread messages" : L"");
        if (icon)
            DestroyIcon(icon);
    }
    taskbar->Release();
    return reached;
}

void beep()
{
    MessageBeep(MB_ICONINFORMATION);
}

std::vector<Frame> windowFrames()
{
    std::vector<Frame> frames;
    // The callback runs within this call, so the pointer to the local vector stays valid
    // throughout.
    EnumWindows(collectWindowFrame, reinterpret_cast<LPARAM>(&frames));
    return frames;
}

bool isDesktopAt(WindowHandle window, int x, int y)
{
    POINT point{x, y};
    if (!ClientToScreen(toHwnd(window), &point))
        return false;
    const HWND shell = GetShellWindow();
    // The window at the point may be a child, such as the icon list, so its top-level window is
    // compared.
    const HWND hit = GetAncestor(WindowFromPoint(point), GA_ROOT);
    // Folder windows can belong to the shell's process as well, so this only rules out other
    // programs; the window itself is judged below.
    if (!shell || !hit || processOf(shell) == 0 || processOf(hit) != processOf(shell))
        return false;
    // With a slide show as wallpaper, the shell keeps the icons in a worker window.
    return hit == shell ||
           (classNameOf(hit) == L"WorkerW" && FindWindowExW(hit, nullptr, L"SHELLDLL_DefView", nullptr));
}

bool isLeftButtonDown()
{
    // The asynchronous state is that of the physical buttons, which a left-handed user has swapped.
    return isKeyDown(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON);
}

bool isEscapeDown()
{
    return isKeyDown(VK_ESCAPE);
}

bool isClipboardBusy()
{
    // Opening fails while another window holds the clipboard. On success it is closed at once, or
    // this check would itself block others.
    if (!OpenClipboard(nullptr))
        return true;
    CloseClipboard();
    return false;
}

bool isPlainLocalFile(const std::wstring& path)
{
    // A further colon would name an alternate data stream.
    if (path.size() < 5 || path.compare(1, 2, L":\\") != 0 || path.find(L':', 2) != std::wstring::npos)
        return false;
    if (GetDriveTypeW(path.substr(0, 3).c_str()) != DRIVE_FIXED)
        return false;
    constexpr DWORD refused = FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE |
                              FILE_ATTRIBUTE_DIRECTORY;
    // Attributes come before the open, so that an offline file is refused without being opened.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & refused))
        return false;

    // The flag opens a link itself instead of following it. Sharing only reads makes the open fail
    // while another program has the file open for writing, and the answer is then false.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool onDisk = GetFileType(file) == FILE_TYPE_DISK;
    CloseHandle(file);
    return onDisk;
}

} // namespace jorvex::host::win32
