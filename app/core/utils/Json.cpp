/*
 * Parses JSON and reads typed values out of it. A member or list element becomes a new Json that
 * carries a field name along, so that an error can say where it arose. The try readers check the
 * type and answer nothing on a mismatch; the stricter readers build on them and go through
 * reject() to throw, while text(), idText() and looseInteger() convert what they can.
 */
#include "core/utils/Json.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>

namespace jorvex {

Json Json::parse(const QByteArray& bytes)
{
    if (auto json = tryParse(bytes))
        return *json;
    throw JsonError("not a JSON object or array");
}

std::optional<Json> Json::tryParse(const QByteArray& bytes)
{
    const auto document = QJsonDocument::fromJson(bytes);
    if (document.isNull())
        return std::nullopt;
    return document.isObject() ? Json(document.object()) : Json(document.array());
}

Json Json::operator[](QAnyStringView key) const
{
    Json member;
    member.name_ = key.toString();
    // Looking into a value that is no object gives Undefined, so lookups can be chained through
    // missing members without a check at each step.
    member.value_ = value_[member.name_];
    return member;
}

Json Json::required() const
{
    if (isNull())
        reject("present");
    return *this;
}

QJsonObject Json::object() const
{
    if (!isObject())
        reject("an object");
    return value_.toObject();
}

QList<Json> Json::items() const
{
    if (!isArray() && !isNull())
        reject("a list");
    QList<Json> items;
    // The elements take the list's name, since they have none of their own for an error to give.
    for (const QJsonValue item : value_.toArray())
        items.emplace_back(item).name_ = name_;
    return items;
}

QStringList Json::strings() const
{
    // A null element becomes an empty text, while one of another type throws.
    return list([](const Json& item) { return item.string(); });
}

std::optional<QString> Json::tryString() const
{
    return isString() ? std::optional(value_.toString()) : std::nullopt;
}

std::optional<qint64> Json::tryInteger() const
{
    // toInteger answers its argument for anything but a whole number in range.
    const auto value = value_.toInteger(0);
    // Two different fallbacks show whether a fallback was used: 5 answers 5 both times, but 1.5
    // answers 0 and then 1, so it is no integer.
    return value == value_.toInteger(1) ? std::optional(value) : std::nullopt;
}

std::optional<double> Json::tryNumber() const
{
    return isNumber() ? std::optional(value_.toDouble()) : std::nullopt;
}

std::optional<bool> Json::tryBoolean() const
{
    return value_.isBool() ? std::optional(value_.toBool()) : std::nullopt;
}

std::optional<QDateTime> Json::tryTime() const
{
    // Wider than Qt::ISODate: separators are optional, and so is everything after the day.
    static const QRegularExpression iso8601(
        R"(^(?<year>[+-]?\d{4,6})-?(?<month>\d\d)-?(?<day>\d\d))"
        R"((?:[ T](?<hour>\d\d)(?::?(?<minute>\d\d)(?::?(?<second>\d\d)(?:[.,](?<fraction>\d+))?)?)?)"
        R"((?<zone> ?[zZ]| ?(?<sign>[+-])(?<zoneHour>\d\d)(?::?(?<zoneMinute>\d\d))?)?)?\z)");
    const auto match = iso8601.match(value_.toString());
    if (!match.hasMatch())
        return std::nullopt;

    const auto part = [&](QStringView name) { return match.capturedView(name).toInt(); };
    const QDate date(part(u"year"), part(u"month"), part(u"day"));
    // Parts that were not captured read as 0, so a day alone means midnight. The fraction is
    // padded or cut to milliseconds: "5" gives 500 and "1234567" gives 123.
    const QTime timeOfDay(part(u"hour"), part(u"minute"), part(u"second"),
                          match.captured(u"fraction").leftJustified(3, '0', true).toInt());
    if (!date.isValid() || !timeOfDay.isValid())
        return std::nullopt;
    if (!match.hasCaptured(u"zone"))
        return QDateTime(date, timeOfDay);

    const int offset = (part(u"zoneHour") * 60 + part(u"zoneMinute")) * 60;
    // The offset is taken off to reach UTC: 12:00 at +02:00 is 10:00 UTC, and at -02:00 it is
    // 14:00.
    return QDateTime(date, timeOfDay, Qt::UTC)
        .addSecs(match.captured(u"sign") == "-" ? offset : -offset)
        .toLocalTime();
}

QString Json::text(const QString& fallback) const
{
    if (isNull())
        return fallback;
    if (isString())
        return value_.toString();
    // The writer takes only objects and arrays, so the value is wrapped in a list and the brackets
    // are cut off again: 5 becomes "[5]" and then "5".
    return QString::fromUtf8(toJsonBytes(QJsonArray{value_})).sliced(1).chopped(1);
}

QString Json::idText() const
{
    if (const auto number = tryInteger())
        return QString::number(*number);
    return tryString().value_or(QString());
}

std::optional<qint64> Json::looseInteger() const
{
    if (const auto exact = tryInteger())
        return exact;
    // Going through tryInteger() again leaves out numbers beyond the range of qint64; 3.9 gives 3
    // and -3.9 gives -3.
    if (isNumber())
        return Json(std::trunc(value_.toDouble())).tryInteger();
    bool valid = false;
    const auto value = value_.toString().toLongLong(&valid);
    return valid ? std::optional(value) : std::nullopt;
}

void Json::reject(const char* expected) const
{
    throw JsonError((name_.isEmpty() ? "value" : '"' + name_.toStdString() + '"') + " is not " + expected);
}

QByteArray toJsonBytes(const QJsonValue& objectOrArray)
{
    // A value that is neither an array nor an object is written as an empty object.
    const auto document = objectOrArray.isArray() ? QJsonDocument(objectOrArray.toArray())
                                                  : QJsonDocument(objectOrArray.toObject());
    return document.toJson(QJsonDocument::Compact);
}

} // namespace jorvex
