#pragma once

#include "core/secrets/Sealer.h"

namespace jorvex {

/// A place outside the user's files that can hold the one key.
class Keyring : public QObject {
public:
    /// Empty when the keyring holds no key; nothing when it is locked or absent.
    virtual Task<std::optional<QByteArray>> read() = 0;
    virtual Task<bool> write(QByteArray key) = 0;
};

/// AES-256-GCM with a random key, which lies in the keyring or, without one, in an owner-only file.
class KeySealer : public Sealer {
public:
    /// The keyring may be null.
    KeySealer(QString keyFile, std::unique_ptr<Keyring> keyring);

    Task<> unlock(bool sealedDataExists) override;
    std::optional<QByteArray> seal(const QByteArray& plain) const override;
    std::optional<QByteArray> unseal(const QByteArray& sealed) const override;

private:
    QString keyFile_;
    std::unique_ptr<Keyring> keyring_;
    QByteArray key_;
};

} // namespace jorvex
