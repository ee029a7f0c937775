#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace jorvex {

/// A technical failure of the encryption layer: a malformed key, bad padding, bad base64url.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr qsizetype aesKeySize = 32;
inline constexpr qsizetype aesBlockSize = 16;

QByteArray randomBytes(qsizetype count);

/// The URL-safe alphabet without padding.
QString toBase64Url(const QByteArray& bytes);
QByteArray fromBase64Url(const QString& text);

/// AES-256 in CBC mode with PKCS#7 padding.
QByteArray encryptAesCbc(const QByteArray& data, const QByteArray& key, const QByteArray& iv);
QByteArray decryptAesCbc(const QByteArray& ciphertext, const QByteArray& key, const QByteArray& iv);

QByteArray hmacSha256(const QByteArray& key, const QByteArray& data);
bool constantTimeEquals(const QByteArray& a, const QByteArray& b);

} // namespace jorvex
