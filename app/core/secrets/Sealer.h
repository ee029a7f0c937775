#pragma once

#include "core/async/Task.h"

namespace jorvex {

/// Encrypts bytes so that only this user on this machine can read them.
class Sealer : public QObject {
public:
    /// Obtains the key, and is awaited before any other use. While sealed data exists, a key that is merely
    /// out of reach is never replaced: that throws SecretStoreError.
    virtual Task<> unlock(bool sealedDataExists) = 0;
    virtual std::optional<QByteArray> seal(const QByteArray& plain) const = 0;
    /// Nothing for bytes that were changed, or sealed with another key.
    virtual std::optional<QByteArray> unseal(const QByteArray& sealed) const = 0;
};

/// This system's way to seal the secrets that lie in the folder.
std::unique_ptr<Sealer> makePlatformSealer(const QString& folder);

} // namespace jorvex
