#include "core/secrets/SecretStore.h"

#include "core/secrets/OwnerOnlyFile.h"
#include "core/secrets/Sealer.h"
#include "core/utils/Directories.h"
#include "core/utils/Json.h"
#include "core/utils/Log.h"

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
    co_return Json(entries_)[key].tryString();
}

Task<QStringList> SecretStore::keys()
{
    co_await open();
    co_return entries_.keys();
}

Task<> SecretStore::apply(Changes changes)
{
    co_await open();
    auto entries = entries_;
    for (const auto& [key, value] : changes.asKeyValueRange()) {
        if (value)
            entries.insert(key, *value);
        else
            entries.remove(key);
    }
    if (entries == entries_)
        co_return;

    const auto sealed = sealer_->seal(toJsonBytes(entries));
    if (!sealed)
        throw SecretStoreError("cannot encrypt protected storage");
    // What is taken out, a sign-out's session say, must go even from a full disk.
    const bool onlyRemoves =
        std::ranges::none_of(changes, [](const auto& value) { return value.has_value(); });
    (onlyRemoves ? shrinkOwnerOnlyFile : writeOwnerOnlyFile)(file_, *sealed);
    entries_ = entries;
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

    const auto plain = sealer_->unseal(*sealed);
    if (const auto entries = Json::tryParse(plain.value_or(QByteArray())); entries && entries->isObject()) {
        entries_ = entries->object();
        co_return;
    }
    logLine("Secrets") << "Protected storage is unreadable and starts empty";
    const QString aside = file_ + ".unreadable";
    QFile::remove(aside);
    QFile::rename(file_, aside);
}

} // namespace jorvex
