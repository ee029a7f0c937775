#pragma once

#include "core/state/Container.h"

#include <QJsonValue>
#include <QSettings>

#include <optional>

namespace jorvex {

/// The user's preferences on this device. An entry that is missing or unreadable reads as nothing.
class Preferences : public QObject {
    Q_OBJECT

public:
    explicit Preferences(const QString& file);

    std::optional<QString> string(const QString& key) const;
    std::optional<bool> boolean(const QString& key) const;
    std::optional<qint64> integer(const QString& key) const;
    std::optional<double> number(const QString& key) const;
    std::optional<QStringList> strings(const QString& key) const;
    /// An object or array written by setJson; undefined when there is none.
    QJsonValue json(const QString& key) const;
    bool contains(const QString& key) const;
    QStringList keys() const;

    // Changes are visible at once and reach the disk shortly after, or at commit().
    void setString(const QString& key, const QString& value);
    void setBoolean(const QString& key, bool value);
    void setInteger(const QString& key, qint64 value);
    void setNumber(const QString& key, double value);
    void setStrings(const QString& key, const QStringList& values);
    void setJson(const QString& key, const QJsonValue& objectOrArray);
    void remove(const QString& key);

    /// Writes every change to the disk now, and tells whether that worked.
    [[nodiscard]] bool commit();

signals:
    /// A write failed because the disk is full.
    void diskFull();

private:
    QSettings settings_;
};

extern const Provider<Preferences> preferencesProvider;

} // namespace jorvex
