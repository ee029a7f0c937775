#pragma once

#include "core/async/Coordination.h"
#include "core/state/Container.h"

#include <QJsonObject>
#include <QMap>

#include <stdexcept>

namespace jorvex {

class Sealer;

/// Protected storage is locked or cannot be written.
class SecretStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The user's protected storage: texts by key in one encrypted file. Only the first call waits, for the
/// key; a change is on the disk when its task ends. Every operation may throw SecretStoreError. A file that
/// is corrupt is put aside, and the store starts empty.
class SecretStore : public QObject {
public:
    /// A value to write, or nothing to remove the entry.
    using Changes = QMap<QString, std::optional<QString>>;

    SecretStore(QString file, std::unique_ptr<Sealer> sealer);
    ~SecretStore() override;

    Task<std::optional<QString>> read(QString key);
    Task<QStringList> keys();
    Task<> write(const QString& key, const QString& value) { return apply({{key, value}}); }
    Task<> remove(const QString& key) { return apply({{key, std::nullopt}}); }
    /// Makes all of the changes or none. Changes that only remove entries reach even a full disk.
    Task<> apply(Changes changes);

private:
    Task<> open();
    Task<> load();

    QString file_;
    std::unique_ptr<Sealer> sealer_;
    QJsonObject entries_;
    std::optional<Task<>> loading_;
};

extern const Provider<SecretStore> secretStoreProvider;

} // namespace jorvex
