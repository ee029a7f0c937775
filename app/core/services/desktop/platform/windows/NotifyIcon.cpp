/*
 * Keeps one icon in the taskbar's notification area, with its tooltip, menu and balloon, and
 * reports what the user does with it. The taskbar sends its messages to a hidden window, whose
 * procedure hands them to the State stored with that window. One NOTIFYICONDATAW holds the current
 * icon and texts, so the icon can be added again with its last tooltip when the taskbar is created
 * anew.
 */
#include "core/services/desktop/platform/windows/NotifyIcon.h"

#include <windows.h>

#include <shellapi.h>
#include <shobjidl.h>

namespace jorvex::win32 {
namespace {

// Cuts the text to the field, leaving room for the final null, and drops half a surrogate pair at
// the cut. In a field of 128, a pair at indexes 126 and 127 would lose its second half, so only
// 126 units are kept.
template <size_t capacity>
void copyText(wchar_t (&field)[capacity], const std::wstring& text)
{
    auto length = text.copy(field, capacity - 1);
    if (length > 0 && IS_HIGH_SURROGATE(field[length - 1]))
        --length;
    field[length] = 0;
}

HICON createIcon(int size, const std::uint32_t* pixels)
{
    // The stock icon is shared and must not be destroyed, so the caller gets a copy that it can
    // destroy like its own.
    if (!pixels)
        return CopyIcon(LoadIconW(nullptr, IDI_APPLICATION));
    // The pixels' own alpha counts, so the mask stays clear; each of its rows fills whole 16-bit words.
    const std::vector<BYTE> mask((size + 15) / 16 * 2 * size);
    // For size 32 a mask row takes (32 + 15) / 16 * 2 = 4 bytes, and the whole mask 128.
    return CreateIcon(nullptr, size, size, 1, 32, mask.data(), reinterpret_cast<const BYTE*>(pixels));
}

/// A single ampersand would mark an access key.
std::wstring menuText(const std::wstring& label)
{
    std::wstring text;
    for (const wchar_t character : label)
        text.append(character == L'&' ? 2 : 1, character);
    return text;
}

} // namespace

bool registerApplication(const std::wstring& id, const std::wstring& displayName)
{
    const auto key = LR"(Software\Classes\AppUserModelId\)" + id;
    // The length is in bytes and includes the final null: "Jorvex" takes (6 + 1) * 2 = 14. The key
    // and the process must carry the same id, by which Windows finds the name.
    return RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"DisplayName", REG_SZ, displayName.c_str(),
                           DWORD((displayName.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS &&
           SUCCEEDED(SetCurrentProcessExplicitAppUserModelID(id.c_str()));
}

// Held through a pointer, because the window keeps its address, which must not change while the
// window exists.
struct NotifyIcon::State {
    Events events;
    NOTIFYICONDATAW data{};

    bool send(DWORD action, UINT fields)
    {
        data.uFlags = fields;
        return Shell_NotifyIconW(action, &data);
    }

    void add()
    {
        // A change of the display's scale announces a new taskbar too, though the icon is still there.
        constexpr UINT fields = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        // Adding fails when the icon is already there, and then it is updated; only if both fail
        // is it reported as not shown.
        events.shownChanged(send(NIM_ADD, fields) || send(NIM_MODIFY, fields));
    }

    void handle(UINT message, LPARAM detail)
    {
        // The number of this message is assigned at run time, so it cannot be a case label. Before
        // the first show there is no icon to restore.
        static const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
        if (message == taskbarCreated && data.hIcon)
            add();
        else if (message == callbackMessage && detail == WM_LBUTTONDOWN)
            events.clicked();
        else if (message == callbackMessage && detail == WM_RBUTTONDOWN)
            events.menuWanted();
        else if (message == callbackMessage && detail == NIN_BALLOONUSERCLICK)
            events.balloonClicked();
    }

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM first, LPARAM second)
    {
        // Creating the window already sends messages, before the constructor has stored the
        // pointer.
        if (auto* state = reinterpret_cast<State*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            state->handle(message, second);
        return DefWindowProcW(window, message, first, second);
    }
};

NotifyIcon::NotifyIcon(Events events) : state_(std::make_unique<State>(std::move(events)))
{
    WNDCLASSW type{};
    type.lpfnWndProc = State::windowProcedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = windowClass;
    RegisterClassW(&type);

    auto& data = state_->data;
    data.cbSize = sizeof data;
    data.uCallbackMessage = callbackMessage;
    // A hidden top-level window, because a message-only one would not hear of a new taskbar.
    data.hWnd =
        CreateWindowExW(0, windowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, type.hInstance, nullptr);
    SetWindowLongPtrW(data.hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state_.get()));
}

NotifyIcon::~NotifyIcon()
{
    // The shell knows the icon by its window, so it is removed while the window still exists.
    state_->send(NIM_DELETE, 0);
    DestroyWindow(state_->data.hWnd);
    if (state_->data.hIcon)
        DestroyIcon(state_->data.hIcon);
}

void NotifyIcon::show(int size, const std::uint32_t* pixels)
{
    if (state_->data.hIcon)
        DestroyIcon(state_->data.hIcon);
    state_->data.hIcon = createIcon(size, pixels);
    state_->add();
}

void NotifyIcon::setToolTip(const std::wstring& text)
{
    // Before the first show the modification fails, but the text stays in data and goes along when
    // the icon is added.
    copyText(state_->data.szTip, text);
    state_->send(NIM_MODIFY, NIF_TIP);
}

int NotifyIcon::showMenu(const std::vector<std::wstring>& labels)
{
    const HMENU menu = CreatePopupMenu();
    UINT_PTR command = 0;
    // Commands start at 1, because TrackPopupMenu returns 0 when nothing is chosen. Separators use
    // up a number too, so the third label has command 3 and the method returns 2, its index.
    for (const auto& label : labels)
        AppendMenuW(menu, label.empty() ? MF_SEPARATOR : MF_STRING, ++command, menuText(label).c_str());

    POINT pointer{};
    GetCursorPos(&pointer);
    // Only a menu of the foreground window closes on a click elsewhere, and it needs a message afterwards.
    const HWND window = state_->data.hWnd;
    SetForegroundWindow(window);
    const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_BOTTOMALIGN, pointer.x,
                                      pointer.y, 0, window, nullptr);
    PostMessageW(window, WM_NULL, 0, 0);
    DestroyMenu(menu);
    return chosen - 1;
}

bool NotifyIcon::setBalloon(const std::wstring& title, const std::wstring& text)
{
    auto& data = state_->data;
    copyText(data.szInfoTitle, title);
    // An empty text here takes the current balloon away, which is how a toast is cancelled.
    copyText(data.szInfo, text);
    data.dwInfoFlags = NIIF_NOSOUND | NIIF_RESPECT_QUIET_TIME;
    return state_->send(NIM_MODIFY, NIF_INFO);
}

} // namespace jorvex::win32
