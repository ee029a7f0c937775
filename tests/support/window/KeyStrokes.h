#pragma once

#include <QList>
#include <QString>
#include <QWindow>
#include <optional>

namespace jorvex {

/// A key pressed and let go, with the modifiers held down around it, as a keyboard sends it.
struct KeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = {};
    /// What it types; by default the key's own character, if it has one. A key without one, such as a
    /// character beyond ASCII, is given its text.
    std::optional<QString> text = std::nullopt;
};

/// Sends the strokes to the window, as the keyboard does, and waits until the window has had every key that
/// was let go, or has gone. Tells whether it had them within the limit of waitUntil.
///
/// While a screen reader listens, the accessibility bridge holds every key that comes from the keyboard: it
/// asks the registry whether a listener takes the key, and sends a copy on to the window only once the answer
/// comes, or after a tenth of a second without one. Until then the key has done nothing, and a key still held
/// when the program ends is never freed. The window's own filters see a key after the bridge has let it go,
/// and see its release even where a shortcut took the press.
bool sendKeys(QWindow& window, const QList<KeyStroke>& strokes);

} // namespace jorvex
