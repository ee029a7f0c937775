#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The host's calls into Windows. They use no Qt, so that they can be built and run without Qt for Windows.
namespace jorvex::host::win32 {

/// An HWND.
using WindowHandle = std::uintptr_t;

struct Frame {
    int x, y, width, height;
};

enum class ShellEvent { none, themeChanged, taskbarButtonCreated };

/// Writes to the console of the parent process; with none, opens one for a debugger only.
void attachConsole();
/// What a window message (a MSG) means to the host.
ShellEvent shellEventOf(const void* message);

std::optional<bool> appsUseDarkTheme();
void setDarkTitleBar(WindowHandle window, bool dark);
/// Turns the window's fade-in and fade-out off or on again, once the compositor has caught up.
void setTransitionsDisabled(WindowHandle window, bool disabled);
/// Needs COM on the calling thread. Tells whether the taskbar was reached.
bool updateUnreadOverlay(WindowHandle window, bool shown);
void beep();

std::vector<Frame> windowFrames();
/// The point is relative to the window's client area.
bool isDesktopAt(WindowHandle window, int x, int y);
bool isLeftButtonDown();
bool isEscapeDown();

bool isClipboardBusy();
bool isPlainLocalFile(const std::wstring& path);

} // namespace jorvex::host::win32
