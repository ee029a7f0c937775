#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct evp_pkey_st;

namespace jorvex {

/// An RSA public key or key pair, written as a JSON Web Key. It never changes, so copies may be used on any
/// thread. Every operation throws CryptoError when it fails.
class RsaKey {
public:
    /// A 2048-bit pair. This takes long enough to be felt: call it off the UI thread.
    static RsaKey generate();
    static RsaKey fromPublicJwk(const QString& jwk);
    static RsaKey fromPrivateJwk(const QString& jwk);

    QString publicJwk() const;
    QString privateJwk() const;

    /// RSAES-OAEP with SHA-1, block by block, as the service's other clients do it.
    QByteArray encrypt(const QByteArray& data) const;
    QByteArray decrypt(const QByteArray& data) const;

private:
    explicit RsaKey(evp_pkey_st* key);

    std::shared_ptr<evp_pkey_st> key_;
};

} // namespace jorvex
