#pragma once

#include "core/async/Clock.h"
#include "core/state/Container.h"

#include <QJsonValue>
#include <QSettings>

#include <optional>

namespace jorvex {

/// The user's preferences on this device. An entry that is missing or unreadable reads as nothing.
/// QSettings reads the file; this class writes it, because QSettings, on a full disk, replaces it by an empty
/// one and calls that a success. A write takes in what another process wrote since, as QSettings does.
/// Changes that a write could not take stay visible, and are tried again until they reach the disk.
class Preferences : public QObject {
    Q_OBJECT

public:
    explicit Preferences(const QString& file);
    /// Writes what has not reached the disk.
    ~Preferences() override;

    std::optional<QString> string(const QString& key) const;
    std::optional<bool> boolean(const QString& key) const;
    std::optional<qint64> integer(const QString& key) const;
    std::optional<double> number(const QString& key) const;
    std::optional<QStringList> strings(const QString& key) const;
    /// An object or array written by setJson; undefined when there is none.
    QJsonValue json(const QString& key) const;
    bool contains(const QString& key) const;
    QStringList keys() const;

    // Changes are visible at once and reach the disk shortly after, or at commit(); on a full disk, once it
    // has room again.
    void setString(const QString& key, const QString& value);
    void setBoolean(const QString& key, bool value);
    void setInteger(const QString& key, qint64 value);
    void setNumber(const QString& key, double value);
    void setStrings(const QString& key, const QStringList& values);
    void setJson(const QString& key, const QJsonValue& objectOrArray);
    void remove(const QString& key);

    /// Writes every change to the disk now, and tells whether that worked.
    [[nodiscard]] bool commit();
    /// The same for changes that take away, such as the texts that a sign-out drops: a full disk does not
    /// keep them from the disk as long as the room kept beside the file holds what is left (see
    /// writeDurablyInItsRoom).
    [[nodiscard]] bool commitErasure();

signals:
    /// A write failed because the disk is full.
    void diskFull();

private:
    std::optional<QString> stored(const QString& key) const;
    void change(const QString& key, std::optional<QString> value);
    /// Writes the changes, or tells why not and tries again later.
    bool save();
    void retryLater();
    bool write(bool inItsRoom = false);

    /// What the file held at the last write or read; never written to, so it never writes the file.
    QSettings settings_;
    /// The entries set, or removed, since the last write that worked.
    QMap<QString, std::optional<QString>> changes_;
    bool writeScheduled_ = false;
    /// Runs only while changes wait for a write that works.
    Timer retry_;
};

extern const Provider<Preferences> preferencesProvider;

} // namespace jorvex
