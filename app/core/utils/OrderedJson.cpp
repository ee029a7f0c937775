#include "core/utils/OrderedJson.h"

#include "core/utils/Json.h"

#include <QLocale>

namespace jorvex {
namespace {

QByteArray encoded(const QJsonValue& value)
{
    return toJsonBytes(QJsonArray{value}).mid(1).chopped(1);
}

} // namespace

OrderedJson& OrderedJson::add(const QString& key, const QJsonValue& value)
{
    members_.append(encoded(key) + ':' + encoded(value));
    return *this;
}

OrderedJson& OrderedJson::addDecimal(const QString& key, double value)
{
    const auto digits = QByteArray::number(value, 'f', QLocale::FloatingPointShortest);
    members_.append(encoded(key) + ':' + digits + (digits.contains('.') ? "" : ".0"));
    return *this;
}

} // namespace jorvex
