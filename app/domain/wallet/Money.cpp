/*
 * Turns JSON numbers and typed text into whole cents, and cents back into text or a decimal for a
 * request body. JSON amounts are range-checked and rounded, while typed amounts must match a
 * strict pattern and are computed in integers, without rounding.
 */
#include "domain/wallet/Money.h"

#include "core/i18n/AppLanguage.h"
#include "core/utils/OrderedJson.h"

#include <QRegularExpression>

#include <cmath>

namespace jorvex {

Money Money::fromJson(const Json& json, Money fallback)
{
    return optFromJson(json).value_or(fallback);
}

std::optional<Money> Money::optFromJson(const Json& json)
{
    const auto number = json.optNumber();
    if (!number)
        return std::nullopt;
    // A server that sends more than a hundred million yuan or a non-finite number sends nonsense.
    if (!std::isfinite(*number) || std::abs(*number) > 1e12)
        throw JsonError("an amount out of range");
    // Rounding matters because decimals are inexact in binary: 0.29 * 100 is slightly below 29,
    // and a plain cast would cut it to 28.
    return fromCents(std::llround(*number * 100));
}

QString Money::text() const
{
    // The sign is split off first, as / and % would carry it into both parts: -50 gives "-", 0 and
    // 50, hence "-0.50".
    const auto magnitude = cents_ < 0 ? -cents_ : cents_;
    return QStringLiteral("%1%2.%3")
        .arg(cents_ < 0 ? "-" : "")
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QChar('0'));
}

std::optional<Money> parseAmount(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^([0-9]{1,8})(?:\\.([0-9]{0,2}))?$"));
    const auto match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto whole = match.captured(1).toLongLong();
    // Padding on the right gives the digit its place: "12.5" becomes 1200 + 50 = 1250 cents, and
    // the empty fraction of "5." becomes 0.
    const auto fraction = match.captured(2).leftJustified(2, '0').toLongLong();
    const auto amount = Money::fromCents(whole * 100 + fraction);
    // "0" and "0.00" fit the pattern and are refused only here.
    if (!amount.isPositive())
        return std::nullopt;
    return amount;
}

Money typedAmount(const QString& text)
{
    return parseAmount(text).value_or(Money());
}

QString invalidAmountText()
{
    return pickText("请输入有效金额", "請輸入有效金額", "Enter a valid amount");
}

void addAmount(OrderedJson& body, const QString& key, Money amount)
{
    // The shortest decimal form reads back as the same cents: 30.0, 0.1, 12.34.
    body.addDecimal(key, amount.toDouble());
}

} // namespace jorvex
