#pragma once

#include <QByteArrayList>
#include <QJsonValue>

namespace jorvex {

/// Writes a JSON object where its exact form matters: QJsonObject would sort the keys and write 30.0 as 30.
class OrderedJson {
public:
    OrderedJson& add(const QString& key, const QJsonValue& value);
    /// An amount, always written with a fraction.
    OrderedJson& addDecimal(const QString& key, double value);

    QByteArray toBytes() const { return '{' + members_.join(',') + '}'; }

private:
    QByteArrayList members_;
};

} // namespace jorvex
