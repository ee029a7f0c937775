/*
 * Collects members as encoded key and value bytes, so their order and number format last until
 * toBytes joins them. A nested object is encoded when it is added, so later changes to it do not
 * show.
 */
#include "core/utils/OrderedJson.h"

#include "core/utils/Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

namespace jorvex {
namespace {

QByteArray encoded(const QJsonValue& value)
{
    // The value goes through a one-element array whose brackets are cut off again: [30] leaves 30.
    // This needs output with nothing around the brackets.
    return toJsonBytes(QJsonArray{value}).mid(1).chopped(1);
}

} // namespace

OrderedJson OrderedJson::of(const QJsonObject& object, const QStringList& order)
{
    OrderedJson json;
    for (const auto& key : order) {
        if (object.contains(key))
            json.add(key, object.value(key));
    }
    for (auto member = object.begin(); member != object.end(); ++member) {
        if (!order.contains(member.key()))
            json.add(member.key(), member.value());
    }
    return json;
}

OrderedJson& OrderedJson::add(const QString& key, const QJsonValue& value)
{
    members_.append(encoded(key) + ':' + encoded(value));
    return *this;
}

OrderedJson& OrderedJson::add(const QString& key, const OrderedJson& object)
{
    members_.append(encoded(key) + ':' + object.toBytes());
    return *this;
}

OrderedJson& OrderedJson::add(const QString& key, const QList<OrderedJson>& objects)
{
    QByteArrayList items;
    for (const auto& object : objects)
        items.append(object.toBytes());
    members_.append(encoded(key) + ":[" + items.join(',') + ']');
    return *this;
}

OrderedJson& OrderedJson::addDecimal(const QString& key, double value)
{
    // 30 comes out without a point and becomes 30.0, while 2.5 stays; the 'f' format never writes
    // an exponent.
    const auto digits = QByteArray::number(value, 'f', QLocale::FloatingPointShortest);
    members_.append(encoded(key) + ':' + digits + (digits.contains('.') ? "" : ".0"));
    return *this;
}

OrderedJson& OrderedJson::append(const OrderedJson& other)
{
    // Keys are not compared, so one present in both is written twice.
    members_.append(other.members_);
    return *this;
}

QJsonObject OrderedJson::toObject() const
{
    return QJsonDocument::fromJson(toBytes()).object();
}

} // namespace jorvex
