#include "core/utils/Preferences.h"

#include "core/utils/Directories.h"
#include "core/utils/Json.h"

#include <QFileInfo>

namespace jorvex {
namespace {

/// QSettings reads slashes as groups, and keys may hold ids that a server chose.
QString escaped(const QString& key)
{
    return QString::fromLatin1(key.toUtf8().toPercentEncoding());
}

} // namespace

const Provider<Preferences> preferencesProvider{
    Lifetime::process,
    [] { return std::make_unique<Preferences>(appSupportDirectory() + "/preferences.ini"); }};

Preferences::Preferences(const QString& file) : settings_(file, QSettings::IniFormat) {}

std::optional<QString> Preferences::string(const QString& key) const
{
    const auto value = settings_.value(escaped(key));
    return value.typeId() == QMetaType::QString ? std::optional(value.toString()) : std::nullopt;
}

std::optional<bool> Preferences::boolean(const QString& key) const
{
    const auto text = string(key);
    return text == "true" || text == "false" ? std::optional(text == "true") : std::nullopt;
}

std::optional<qint64> Preferences::integer(const QString& key) const
{
    bool valid = false;
    const auto value = string(key).value_or(QString()).toLongLong(&valid);
    return valid ? std::optional(value) : std::nullopt;
}

std::optional<double> Preferences::number(const QString& key) const
{
    bool valid = false;
    const auto value = string(key).value_or(QString()).toDouble(&valid);
    return valid && qIsFinite(value) ? std::optional(value) : std::nullopt;
}

std::optional<QStringList> Preferences::strings(const QString& key) const
{
    const auto value = json(key);
    return value.isArray() ? std::optional(value.toVariant().toStringList()) : std::nullopt;
}

QJsonValue Preferences::json(const QString& key) const
{
    const auto parsed = Json::tryParse(string(key).value_or(QString()).toUtf8());
    return parsed ? parsed->value() : QJsonValue(QJsonValue::Undefined);
}

bool Preferences::contains(const QString& key) const
{
    return settings_.contains(escaped(key));
}

QStringList Preferences::keys() const
{
    auto keys = settings_.allKeys();
    for (auto& key : keys)
        key = QUrl::fromPercentEncoding(key.toLatin1());
    return keys;
}

void Preferences::setString(const QString& key, const QString& value)
{
    settings_.setValue(escaped(key), value);
}

void Preferences::setBoolean(const QString& key, bool value)
{
    setString(key, value ? "true" : "false");
}

void Preferences::setInteger(const QString& key, qint64 value)
{
    setString(key, QString::number(value));
}

void Preferences::setNumber(const QString& key, double value)
{
    setString(key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

void Preferences::setStrings(const QString& key, const QStringList& values)
{
    setJson(key, QJsonArray::fromStringList(values));
}

void Preferences::setJson(const QString& key, const QJsonValue& objectOrArray)
{
    setString(key, QString::fromUtf8(toJsonBytes(objectOrArray)));
}

void Preferences::remove(const QString& key)
{
    settings_.remove(escaped(key));
}

bool Preferences::commit()
{
    // A QSettings remembers its first error for good. A second one shares the pending changes, and
    // reports on this write alone.
    QSettings writer(settings_.fileName(), QSettings::IniFormat);
    writer.sync();
    if (writer.status() != QSettings::AccessError)
        return true;
    if (isDiskFull(QFileInfo(settings_.fileName()).absolutePath()))
        emit diskFull();
    return false;
}

} // namespace jorvex
