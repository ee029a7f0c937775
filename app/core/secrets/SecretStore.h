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
/// is corrupt when the store opens is put aside, and the store starts empty.
///
/// Another process on the same profile uses the file too. A read sees what it wrote since, and a change
/// is written under a lock over what the file holds then, so that neither process undoes what the other
/// wrote or removed.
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
    /// Makes all of the changes or none, and only these: entries that it does not name stay as the file
    /// holds them. Changes that only remove entries reach even a full disk.
    Task<> apply(Changes changes);

private:
    Task<> open();
    Task<> load();
    /// Takes in what the file holds, should another process have written it since; false, with the entries
    /// as they were, when it cannot be read.
    bool catchUp();
    /// The entries of sealed bytes, or nothing when they cannot be unsealed or hold no entries.
    std::optional<QJsonObject> entriesOf(const QByteArray& sealed) const;

    QString file_;
    std::unique_ptr<Sealer> sealer_;
    QJsonObject entries_;
    /// The file's bytes that the entries come from, or nothing when there was no file: the file is unsealed
    /// again only when its bytes have changed.
    std::optional<QByteArray> sealed_;
    std::optional<Task<>> loading_;
};

extern const Provider<SecretStore> secretStoreProvider;

} // namespace jorvex
