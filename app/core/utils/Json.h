#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <optional>
#include <stdexcept>

namespace jorvex {

/// A JSON value had the wrong type. The text names the field and never quotes its value.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Turns wire data into typed values without QJsonValue's silent coercion. Missing and null are the same.
///
/// - `string()`, `integer()`, ... give the fallback when missing and throw JsonError for a wrong type;
/// - `optString()`, ... give nothing when missing and throw for a wrong type;
/// - `tryString()`, ... give nothing for both, and `text()` and `looseInteger()` convert: none of these
///   throws, so they suit the fields that peers are known to send in more than one form.
class Json {
public:
    Json() = default;
    Json(QJsonValue value) : value_(std::move(value)) {}
    Json(const QJsonObject& value) : value_(value) {}
    Json(const QJsonArray& value) : value_(value) {}

    /// Parses an object or an array.
    static Json parse(const QByteArray& bytes);
    static std::optional<Json> tryParse(const QByteArray& bytes);

    /// A member; missing when this is no object. Call object() first where that is an error.
    Json operator[](QAnyStringView key) const;
    /// This value, or the other when this one is missing.
    Json orElse(const Json& other) const { return isNull() ? other : *this; }
    /// This value; throws when it is missing.
    Json required() const;
    /// Whether the member exists, even as null.
    bool has(QAnyStringView key) const { return !(*this)[key].value_.isUndefined(); }

    bool isNull() const { return value_.isNull() || value_.isUndefined(); }
    bool isObject() const { return value_.isObject(); }
    bool isArray() const { return value_.isArray(); }
    bool isString() const { return value_.isString(); }
    bool isNumber() const { return value_.isDouble(); }
    bool isTrue() const { return value_.toBool(); }
    const QJsonValue& value() const { return value_; }

    QString string(const QString& fallback = {}) const { return optString().value_or(fallback); }
    qint64 integer(qint64 fallback = 0) const { return optInteger().value_or(fallback); }
    double number(double fallback = 0) const { return optNumber().value_or(fallback); }
    bool boolean(bool fallback = false) const { return optBoolean().value_or(fallback); }
    /// An ISO 8601 text as local time; invalid when missing.
    QDateTime time() const { return checked(tryTime(), "a time").value_or(QDateTime()); }
    /// Throws unless this is an object; a missing one is an error too.
    QJsonObject object() const;
    /// The elements of an array; none when missing.
    QList<Json> items() const;
    QStringList strings() const;

    template <class Read>
    auto list(Read read) const
    {
        QList<std::invoke_result_t<Read, const Json&>> records;
        for (const auto& item : items())
            records.append(std::invoke(read, item));
        return records;
    }

    std::optional<QString> optString() const { return checked(tryString(), "a text"); }
    std::optional<qint64> optInteger() const { return checked(tryInteger(), "an integer"); }
    std::optional<double> optNumber() const { return checked(tryNumber(), "a number"); }
    std::optional<bool> optBoolean() const { return checked(tryBoolean(), "a boolean"); }

    std::optional<QString> tryString() const;
    std::optional<qint64> tryInteger() const;
    std::optional<double> tryNumber() const;
    std::optional<bool> tryBoolean() const;
    std::optional<QDateTime> tryTime() const;

    /// Any value as text: a string as it is, anything else as JSON.
    QString text(const QString& fallback = {}) const;
    /// A number without its fraction, or a text that holds an integer.
    std::optional<qint64> looseInteger() const;
    /// An id, which the server sends as a whole number or as a text: the number in decimals, the text as it
    /// is, and the empty text for anything else, which names nobody.
    QString idText() const;

private:
    template <class T>
    std::optional<T> checked(std::optional<T> read, const char* expected) const
    {
        if (!read && !isNull())
            reject(expected);
        return read;
    }

    [[noreturn]] void reject(const char* expected) const;

    QJsonValue value_{QJsonValue::Undefined};
    QString name_;
};

/// An object or array as compact UTF-8.
QByteArray toJsonBytes(const QJsonValue& objectOrArray);

} // namespace jorvex
