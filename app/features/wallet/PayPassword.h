#pragma once

#include "core/router/PageState.h"

namespace jorvex {

/// Asks for the six-digit payment PIN right before a payment, showing what is paid. Nothing when the user
/// closes the dialog; then nothing may be sent.
Task<std::optional<QString>> askPayPassword(QString title, QString amount, QString description);

/// Which key of the physical keyboard stands for a PIN key: "0" to "9", "delete", or empty for one that is
/// left to the rest of the window. The dialog also takes the number pad's digits and ignores keys held
/// with Ctrl, Alt or Meta; the page takes only keys that deliver a digit.
QString pinKeyOf(const QString& text, int key, int modifiers, bool inDialog);

/// Six digits typed on a keypad, never shown: the view sees only how many there are.
class PinEntry {
public:
    /// Applies a key; true when it completed the sixth digit.
    bool press(const QString& key);
    void clear() { digits_.clear(); }
    qsizetype size() const { return digits_.size(); }
    const QString& digits() const { return digits_; }

private:
    QString digits_;
};

/// What the PIN dialog and the PIN page share: a key of the physical keyboard reaches press() as the key
/// of the on-screen pad that it stands for, once however long it is held.
class PinKeypadState : public PageState {
    Q_OBJECT
    QML_ANONYMOUS

public:
    /// A key of the pad: "0" to "9" or "delete".
    Q_INVOKABLE virtual void press(const QString& key) = 0;
    /// A key of the physical keyboard; true when it was taken.
    Q_INVOKABLE bool pressKey(const QString& text, int key, int modifiers, bool autoRepeat);

protected:
    PinKeypadState(bool inDialog, QObject* parent) : PageState(parent), inDialog_(inDialog) {}

private:
    bool inDialog_;
};

/// The PIN dialog's keypad. It closes the dialog with the six digits as soon as the last is in.
class PayPasswordInputState : public PinKeypadState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int filled READ filled NOTIFY changed)

public:
    explicit PayPasswordInputState(QObject* parent = nullptr) : PinKeypadState(true, parent) {}

    int filled() const { return int(entry_.size()); }
    void press(const QString& key) override;

private:
    PinEntry entry_;
};

} // namespace jorvex
