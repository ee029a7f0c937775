/*
 * Builds an amount as text, one key at a time, from on-screen and hardware keys, with one set of
 * rules for both.
 */
#include "features/wallet/AmountKeypad.h"

namespace jorvex {

QString applyAmountKey(const QString& amount, const QString& key)
{
    if (key == "delete")
        return amount.chopped(amount.isEmpty() ? 0 : 1);
    const auto point = amount.indexOf('.');
    // On an empty amount the point gives "0."; a second point is ignored.
    if (key == ".")
        return point >= 0 ? amount : amount.isEmpty() ? "0." : amount + '.';
    if (key.size() != 1 || key[0] < '0' || key[0] > '9')
        return amount;
    // "12.34" takes no further digit, and "12345678" refuses a ninth but still accepts a point.
    if (point >= 0 ? amount.size() - point - 1 >= 2 : amount.size() >= 8)
        return amount;
    return amount + key;
}

void AmountKeypadState::start()
{
    text_ = argument("amount");
    emit changed();
}

void AmountKeypadState::press(const QString& key)
{
    text_ = applyAmountKey(text_, key);
    emit changed();
}

bool AmountKeypadState::pressKey(const QString& text, int key)
{
    // Returns false for keys it does not use. The limit of 128 keeps out digits of other scripts,
    // which isDigit() accepts.
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
        press("delete");
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        confirm();
    else if (text.size() == 1 && (text[0].isDigit() || text[0] == '.') && text[0].unicode() < 128)
        press(text);
    else
        return false;
    return true;
}

} // namespace jorvex
