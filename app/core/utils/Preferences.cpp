#include "core/utils/Preferences.h"

#include "core/utils/Directories.h"
#include "core/utils/Files.h"
#include "core/utils/IniText.h"
#include "core/utils/Json.h"
#include "core/utils/ProfileLock.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace jorvex {
namespace {

/// How soon changes that could not be written are tried again. Nothing runs while none wait.
constexpr Duration retryPeriod = 2s;

/// QSettings reads slashes as groups, and keys may hold ids that a server chose.
QString escaped(const QString& key)
{
    return QString::fromLatin1(key.toUtf8().toPercentEncoding());
}

} // namespace

const Provider<Preferences> preferencesProvider{
    Lifetime::process,
    [] { return std::make_unique<Preferences>(appSupportDirectory() + "/preferences.ini"); }};

Preferences::Preferences(const QString& file) : settings_(file, QSettings::IniFormat)
{
    // Room for an erasure on a full disk, which a profile of an earlier version has none of yet.
    keepRoomFor(file);
}

Preferences::~Preferences()
{
    if (!changes_.isEmpty())
        write();
}

std::optional<QString> Preferences::stored(const QString& key) const
{
    if (const auto change = changes_.constFind(key); change != changes_.cend())
        return *change;
    const auto value = settings_.value(key);
    return value.typeId() == QMetaType::QString ? std::optional(value.toString()) : std::nullopt;
}

std::optional<QString> Preferences::string(const QString& key) const
{
    return stored(escaped(key));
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
    const auto change = changes_.constFind(escaped(key));
    return change != changes_.cend() ? change->has_value() : settings_.contains(escaped(key));
}

QStringList Preferences::keys() const
{
    auto stored = settings_.allKeys();
    for (auto change = changes_.begin(); change != changes_.end(); ++change) {
        if (!change->has_value())
            stored.removeOne(change.key());
        else if (!stored.contains(change.key()))
            stored.append(change.key());
    }
    QStringList keys;
    for (const auto& key : stored)
        keys.append(QUrl::fromPercentEncoding(key.toLatin1()));
    return keys;
}

void Preferences::setString(const QString& key, const QString& value)
{
    change(escaped(key), value);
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
    change(escaped(key), std::nullopt);
}

void Preferences::change(const QString& key, std::optional<QString> value)
{
    changes_.insert(key, std::move(value));
    if (std::exchange(writeScheduled_, true))
        return;
    // Changes made together are written together.
    QTimer::singleShot(0, this, [this] {
        // A commit since has tried them already.
        if (std::exchange(writeScheduled_, false) && !changes_.isEmpty())
            save();
    });
}

bool Preferences::commit()
{
    writeScheduled_ = false;
    return changes_.isEmpty() || save();
}

bool Preferences::save()
{
    if (write()) {
        retry_.stop();
        return true;
    }
    if (isDiskFull(QFileInfo(settings_.fileName()).absolutePath()))
        emit diskFull();
    retryLater();
    return false;
}

void Preferences::retryLater()
{
    // What was asked for has been told of; the tries that follow wait for room without a word.
    retry_.once(retryPeriod, [this] {
        if (!changes_.isEmpty() && !write())
            retryLater();
    });
}

bool Preferences::commitErasure()
{
    // Failing that, as any commit, which tells of the full disk.
    return changes_.isEmpty() || write(true) || commit();
}

bool Preferences::write(bool inItsRoom)
{
    const auto path = settings_.fileName();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Another process on the same profile reads, merges and writes the file too: under the lock that
    // QSettings takes for it, so that neither loses what the other wrote in between.
    ProfileLock lock(path + ".lock");
    // A lock that another holds is waited for, a moment at most; one that a power cut left is taken over. One
    // that a full disk has no room for is held by nobody, and an erasure goes on without it.
    if (!lock.lock() &&
        !(inItsRoom && lock.error() == QLockFile::UnknownError && isDiskFull(QFileInfo(path).absolutePath())))
        return false; // The changes stay, to be written with the next.
    // Reads what another process may have written since; holding no change, it writes nothing.
    settings_.sync();
    QMap<QString, QVariant> entries;
    for (const auto& key : settings_.allKeys())
        entries.insert(key, settings_.value(key));
    for (auto change = changes_.begin(); change != changes_.end(); ++change) {
        if (change->has_value())
            entries.insert(change.key(), **change);
        else
            entries.remove(change.key());
    }
    // Every write is durable, so that one made before a commit is as safe as the commit's own.
    const auto text = iniText(entries);
    if (inItsRoom ? !writeDurablyInItsRoom(path, text) : !writeDurably(path, text))
        return false; // The changes stay, to be written with the next.
    if (!inItsRoom)
        keepRoomFor(path);
    changes_.clear();
    settings_.sync();
    return true;
}

} // namespace jorvex
