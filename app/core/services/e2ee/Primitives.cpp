/*
 * Wraps the OpenSSL and Qt calls for random bytes, base64url, AES-CBC and HMAC behind functions on
 * byte arrays. OpenSSL failures and malformed base64url surface as CryptoError, and both AES
 * directions share one routine.
 */
#include "core/services/e2ee/Primitives.h"

#include "core/services/e2ee/OpenSsl.h"

#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace jorvex {

using namespace openssl;

namespace {

// The values are the ones that EVP_CipherInit_ex expects for its direction argument.
enum class Direction { decrypt = 0, encrypt = 1 };

QByteArray runAesCbc(Direction direction, const QByteArray& input, const QByteArray& key,
                     const QByteArray& iv)
{
    // OpenSSL takes no lengths for these two and would read past a short one.
    check(key.size() == aesKeySize && iv.size() == aesBlockSize, "Invalid key or IV length");

    const auto context = own(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes encrypt to 32, and 32
    // bytes to 48.
    QByteArray output(input.size() + aesBlockSize, Qt::Uninitialized);
    int body = 0;
    int tail = 0;
    // The final step writes behind what the update wrote and, when decrypting, checks and strips
    // the padding. A 32-byte ciphertext of 16 plain bytes gives body 16 and tail 0.
    check(EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, bytesOf(key), bytesOf(iv),
                            static_cast<int>(direction)) == 1 &&
              EVP_CipherUpdate(context.get(), bufferOf(output), &body, bytesOf(input), int(input.size())) ==
                  1 &&
              EVP_CipherFinal_ex(context.get(), bufferOf(output) + body, &tail) == 1,
          "Invalid ciphertext");
    output.truncate(body + tail);
    return output;
}

} // namespace

QByteArray randomBytes(qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    check(RAND_bytes(bufferOf(bytes), int(count)) == 1, "No secure random source");
    return bytes;
}

QString toBase64Url(const QByteArray& bytes)
{
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray fromBase64Url(const QString& text)
{
    constexpr int groupSize = 4;
    auto padded = text.toUtf8();
    // The outer remainder keeps complete groups unchanged: 22 characters get two signs, 24 get
    // none instead of four.
    padded.append((groupSize - padded.size() % groupSize) % groupSize, '=');
    // Without the abort option Qt would skip invalid characters and return bytes from the rest.
    const auto result = QByteArray::fromBase64Encoding(padded, QByteArray::Base64UrlEncoding |
                                                                   QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        throw CryptoError("Invalid base64url text");
    return result.decoded;
}

QByteArray encryptAesCbc(const QByteArray& data, const QByteArray& key, const QByteArray& iv)
{
    return runAesCbc(Direction::encrypt, data, key, iv);
}

QByteArray decryptAesCbc(const QByteArray& ciphertext, const QByteArray& key, const QByteArray& iv)
{
    return runAesCbc(Direction::decrypt, ciphertext, key, iv);
}

QByteArray hmacSha256(const QByteArray& key, const QByteArray& data)
{
    QByteArray mac(SHA256_DIGEST_LENGTH, Qt::Uninitialized);
    check(HMAC(EVP_sha256(), key.constData(), int(key.size()), bytesOf(data), data.size(), bufferOf(mac),
               nullptr),
          "HMAC failed");
    return mac;
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b)
{
    // CRYPTO_memcmp takes one length for both buffers, so the sizes must match first. Its running
    // time does not reveal where the contents differ.
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), a.size()) == 0;
}

} // namespace jorvex
