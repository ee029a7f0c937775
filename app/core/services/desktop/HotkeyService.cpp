/*
 * Watches the window's events and turns Control with a key from the hotkeys table into the signal
 * of that row. A new shortcut needs a row there and a signal in the class.
 */
#include "core/services/desktop/HotkeyService.h"

#include "core/utils/Log.h"

#include <QKeyEvent>
#include <QWindow>

namespace jorvex {
namespace {

struct Hotkey {
    const char* name;
    /// Pressed together with Control.
    Qt::Key key;
    void (HotkeyService::*signal)();
    // Whether holding the keys down fires again and again.
    bool repeats = false;
};

constexpr Hotkey hotkeys[] = {
    {"new_chat", Qt::Key_N, &HotkeyService::newChat},
    {"search", Qt::Key_K, &HotkeyService::search},
    {"settings", Qt::Key_Comma, &HotkeyService::openSettings},
    {"next_chat", Qt::Key_Down, &HotkeyService::nextChat, true},
    {"prev_chat", Qt::Key_Up, &HotkeyService::previousChat, true},
    {"close_chat", Qt::Key_W, &HotkeyService::closeChat},
};

} // namespace

const Provider<HotkeyService> hotkeyServiceProvider{Lifetime::process};

void HotkeyService::initialize(QWindow& window)
{
    window.installEventFilter(this);
    logLine("Hotkey") << "Registered" << std::size(hotkeys) << "hotkeys";
}

bool HotkeyService::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& press = *static_cast<QKeyEvent*>(event);
    const auto* hotkey = std::ranges::find(hotkeys, press.key(), &Hotkey::key);
    // The keypad flag is ignored because Qt can set it for arrow keys. The rest must be exactly
    // Control, so Control+Shift+N is left to the focused item.
    if (hotkey == std::end(hotkeys) || (press.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    if (hotkey->repeats || !press.isAutoRepeat()) {
        logLine("Hotkey") << "Triggered:" << hotkey->name;
        emit(this->*hotkey->signal)();
    }
    // Also swallows the repeats that were not acted on, so a held Control+N does not reach the
    // focused item.
    return true;
}

} // namespace jorvex
