/*
 * Asks for the payment PIN and turns keys into its digits. Physical keys go through pinKeyOf() to
 * the same press() as the on-screen pad. PinEntry collects the digits, and the sixth closes the
 * dialog with them, which askPayPassword() receives as its result.
 */
#include "features/wallet/PayPassword.h"

namespace jorvex {

Task<std::optional<QString>> askPayPassword(QString title, QString amount, QString description)
{
    auto page = dialogPage("Jorvex.Wallet/PayPasswordDialog",
                           {{"title", title}, {"amount", amount}, {"description", description}});
    const auto result = co_await appRouterProvider().show(page);
    const auto pin = result.toString();
    if (pin.size() != 6)
        co_return std::nullopt;
    co_return pin;
}

QString pinKeyOf(const QString& text, int key, int modifiers, bool inDialog)
{
    // Tested before the modifiers, so Ctrl+Backspace deletes too.
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
        return "delete";
    if (inDialog && (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return {};
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9')
        return text;
    // A number pad key may come without text; its digit is then its distance from Key_0, so Key_7
    // gives "7".
    if (inDialog && text.isEmpty() && (modifiers & Qt::KeypadModifier) && key >= Qt::Key_0 &&
        key <= Qt::Key_9)
        return QString(QChar('0' + (key - Qt::Key_0)));
    return {};
}

bool PinEntry::press(const QString& key)
{
    if (key == "delete") {
        digits_.chop(1);
        return false;
    }
    // isDigit() also accepts digits of other scripts; the comparison with '9' leaves "0" to "9". A
    // seventh digit is dropped.
    if (key.size() != 1 || !key[0].isDigit() || key[0].unicode() > '9' || digits_.size() >= 6)
        return false;
    digits_.append(key);
    return digits_.size() == 6;
}

void PayPasswordInputState::press(const QString& key)
{
    const bool complete = entry_.press(key);
    emit changed();
    if (complete)
        close(entry_.digits());
}

bool PinKeypadState::pressKey(const QString& text, int key, int modifiers, bool autoRepeat)
{
    const auto pinKey = pinKeyOf(text, key, modifiers, inDialog_);
    if (pinKey.isEmpty())
        return false;
    // A repeat counts as taken but types nothing.
    if (!autoRepeat)
        press(pinKey);
    return true;
}

} // namespace jorvex
