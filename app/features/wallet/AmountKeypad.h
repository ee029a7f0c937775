#pragma once

#include "core/router/PageState.h"

namespace jorvex {

/// Applies one key of the amount keypad ("0" to "9", "." or "delete") to the typed amount: at most eight
/// digits before the point and two after it; a point on nothing reads as "0.".
QString applyAmountKey(const QString& amount, const QString& key);

/// The amount keypad sheet. It edits a copy, which Confirm hands back and Cancel drops.
class AmountKeypadState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("arguments", "amount")
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    const QString& text() const { return text_; }
    Q_INVOKABLE void press(const QString& key);
    /// A key of the physical keyboard; true when it was taken.
    Q_INVOKABLE bool pressKey(const QString& text, int key);
    Q_INVOKABLE void confirm() { close(text_); }

protected:
    void start() override;

private:
    QString text_;
};

} // namespace jorvex
