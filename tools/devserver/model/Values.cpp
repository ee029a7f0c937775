/*
 * Supplies the server's clock, fresh identifiers and small JSON helpers; now() reads a replaceable
 * function, so one switch moves the time for all its callers.
 */
#include "tools/devserver/model/Values.h"

#include <QRandomGenerator>
#include <QUuid>

#include <array>

namespace jorvex::devserver {
namespace {

QDateTime (*timeSource)() = [] { return QDateTime::currentDateTime(); };

} // namespace

QDateTime now()
{
    return timeSource();
}

void setTimeSource(QDateTime (*source)())
{
    // The source must not be null, as now() calls it unchecked.
    timeSource = source;
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString newSecret()
{
    std::array<quint32, 6> words;
    QRandomGenerator::system()->generate(words.begin(), words.end());
    // Six 32-bit words are 24 bytes, hence 48 hex digits.
    return QByteArray(reinterpret_cast<const char*>(words.data()), sizeof words).toHex();
}

QJsonValue wireTime(const QDateTime& time)
{
    // An invalid time formats as an empty text, which orNull turns into null.
    return orNull(time.toUTC().toString(Qt::ISODateWithMs));
}

QJsonValue orNull(const QString& text)
{
    return text.isEmpty() ? QJsonValue() : text;
}

QJsonObject merged(QJsonObject base, const QJsonObject& more)
{
    for (auto member = more.begin(); member != more.end(); ++member)
        base[member.key()] = member.value();
    return base;
}

} // namespace jorvex::devserver
