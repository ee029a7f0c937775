#pragma once

#include "core/utils/Json.h"

#include <QString>

#include <compare>
#include <optional>

namespace jorvex {

/// An amount of yuan, held as whole cents so that no sum drifts. The wire carries decimal numbers; they are
/// turned into cents once, where they are read.
class Money {
public:
    Money() {}
    static Money fromCents(qint64 cents) { return Money(cents); }

    /// A JSON number rounded to the cent; throws JsonError for any other type. Missing gives the fallback.
    static Money fromJson(const Json& json, Money fallback = {});
    static std::optional<Money> optFromJson(const Json& json);

    qint64 cents() const { return cents_; }
    bool isPositive() const { return cents_ > 0; }
    /// "30.00", "-0.50".
    QString text() const;
    /// "¥30.00".
    QString yuan() const { return QStringLiteral("¥") + text(); }
    /// The amount as a JSON number, for records that are written back as the server wrote them.
    double toDouble() const { return double(cents_) / 100; }

    auto operator<=>(const Money&) const = default;
    Money operator+(Money other) const { return Money(cents_ + other.cents_); }
    Money operator-(Money other) const { return Money(cents_ - other.cents_); }

private:
    explicit Money(qint64 cents) : cents_(cents) {}

    qint64 cents_ = 0;
};

/// What the user typed as an amount: a positive decimal of ASCII digits, at most eight before the point and
/// two after it, such as "5", "5." or "0.50". Anything else ("", "0", "-1", "1e9", full-width digits,
/// "NaN", grouping commas) is refused.
std::optional<Money> parseAmount(const QString& text);

/// The same as parseAmount, but "" and whatever does not read count as zero. The pages use it to decide how
/// to label their buttons while the user types.
Money typedAmount(const QString& text);

/// The message for an amount that parseAmount refuses.
QString invalidAmountText();

/// Writes an amount into a request body as a decimal number, such as 30.0 or 12.34.
class OrderedJson;
void addAmount(OrderedJson& body, const QString& key, Money amount);

} // namespace jorvex
