#pragma once

#include <QByteArrayList>
#include <QJsonObject>
#include <QStringList>

namespace jorvex {

/// Writes a JSON object where its exact form matters: QJsonObject would sort the keys and write 30.0 as 30.
/// Members are written in the order in which they are added.
class OrderedJson {
public:
    /// Explicit, so that a braced empty body still means an empty QJsonValue to the REST client.
    explicit OrderedJson() = default;

    /// The members of an object: first those named, in that order, then the rest as QJsonObject sorts them.
    static OrderedJson of(const QJsonObject& object, const QStringList& order);

    OrderedJson& add(const QString& key, const QJsonValue& value);
    OrderedJson& add(const QString& key, const OrderedJson& object);
    OrderedJson& add(const QString& key, const QList<OrderedJson>& objects);
    /// An amount, always written with a fraction.
    OrderedJson& addDecimal(const QString& key, double value);
    /// Adds the members of another object after these.
    OrderedJson& append(const OrderedJson& other);

    bool isEmpty() const { return members_.isEmpty(); }
    QByteArray toBytes() const { return '{' + members_.join(',') + '}'; }
    /// The same members, for readers that do not care about their order.
    QJsonObject toObject() const;

private:
    QByteArrayList members_;
};

} // namespace jorvex
