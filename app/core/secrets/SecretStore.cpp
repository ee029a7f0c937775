#include "core/secrets/SecretStore.h"

#include "core/secrets/OwnerOnlyFile.h"
#include "core/secrets/Sealer.h"
#include "core/utils/Directories.h"
#include "core/utils/Files.h"
#include "core/utils/Json.h"
#include "core/utils/Log.h"
#include "core/utils/ProfileLock.h"

#include <QFileInfo>

#include <algorithm>

namespace jorvex {

const Provider<SecretStore> secretStoreProvider{Lifetime::process, [] {
                                                    const auto folder = appSupportDirectory();
                                                    return std::make_unique<SecretStore>(
                                                        folder + "/secrets.bin", makePlatformSealer(folder));
                                                }};

SecretStore::SecretStore(QString file, std::unique_ptr<Sealer> sealer)
    : file_(std::move(file)), sealer_(std::move(sealer))
{
}

SecretStore::~SecretStore() = default;

Task<std::optional<QString>> SecretStore::read(QString key)
{
    co_await open();
    catchUp();
    co_return Json(entries_)[key].tryString();
}

Task<QStringList> SecretStore::keys()
{
    co_await open();
    catchUp();
    co_return entries_.keys();
}

Task<> SecretStore::apply(Changes changes)
{
    co_await open();
    const auto changed = [&changes](QJsonObject entries) {
        for (const auto& [key, value] : changes.asKeyValueRange()) {
            if (value)
                entries.insert(key, *value);
            else
                entries.remove(key);
        }
        return entries;
    };
    // Nothing to write needs no lock, nor room on the disk.
    if (catchUp() && changed(entries_) == entries_)
        co_return;

    // Another process reads, changes and writes the file in the same way, under the same lock: each writes
    // its own changes over what the other wrote, and never its older copy of the rest.
    // What is taken out, a sign-out's session say, must go even from a full disk: there the lock, which
    // needs room for its lines, is held by nobody, and such a change goes on without it.
    const bool onlyRemoves =
        std::ranges::none_of(changes, [](const auto& value) { return value.has_value(); });
    // Held only while a process writes; one that a power cut left is taken over.
    ProfileLock lock(file_ + ".lock");
    if (!lock.lock() && !(onlyRemoves && lock.error() == QLockFile::UnknownError &&
                          isDiskFull(QFileInfo(file_).absolutePath())))
        throw SecretStoreError("cannot write protected storage");
    const auto sealed = readOwnerOnlyFile(file_);
    const auto current = sealed ? entriesOf(*sealed) : QJsonObject();
    if (!current)
        throw SecretStoreError("protected storage is unreadable");
    sealed_ = sealed;
    entries_ = *current;
    const auto entries = changed(*current);
    if (entries == *current)
        co_return;

    const auto resealed = sealer_->seal(toJsonBytes(entries));
    if (!resealed)
        throw SecretStoreError("cannot encrypt protected storage");
    (onlyRemoves ? shrinkOwnerOnlyFile : writeOwnerOnlyFile)(file_, *resealed);
    sealed_ = resealed;
    entries_ = entries;
}

bool SecretStore::catchUp()
{
    try {
        const auto sealed = readOwnerOnlyFile(file_);
        if (sealed == sealed_)
            return true;
        const auto entries = sealed ? entriesOf(*sealed) : QJsonObject();
        if (!entries)
            return false;
        sealed_ = sealed;
        entries_ = *entries;
        return true;
    } catch (const SecretStoreError&) {
        return false;
    }
}

std::optional<QJsonObject> SecretStore::entriesOf(const QByteArray& sealed) const
{
    const auto plain = sealer_->unseal(sealed);
    const auto entries = Json::tryParse(plain.value_or(QByteArray()));
    return entries && entries->isObject() ? std::optional(entries->object()) : std::nullopt;
}

/// A failure holds for the whole run, so that a user who declined to unlock the keyring is asked only once.
Task<> SecretStore::open()
{
    if (!loading_)
        loading_ = load();
    return *loading_;
}

Task<> SecretStore::load()
{
    const auto sealed = readOwnerOnlyFile(file_);
    co_await sealer_->unlock(sealed.has_value());
    if (!sealed)
        co_return;
    // A profile of an earlier version has none yet.
    keepRoomForOwnerOnlyFile(file_);

    if (const auto entries = entriesOf(*sealed)) {
        entries_ = *entries;
        sealed_ = sealed;
        co_return;
    }
    logLine("Secrets") << "Protected storage is unreadable and starts empty";
    const QString aside = file_ + ".unreadable";
    QFile::remove(aside);
    QFile::rename(file_, aside);
}

} // namespace jorvex
