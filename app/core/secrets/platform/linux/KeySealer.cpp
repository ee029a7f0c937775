/*
 * Seals and unseals bytes with AES-256-GCM under one key that unlock() finds or creates. unlock()
 * has to finish first: until then the key is empty, and both seal() and unseal() return nothing.
 * The key file is tried before the keyring, and a new key is made only when neither yields one of
 * the right size.
 */
#include "core/secrets/platform/linux/KeySealer.h"

#include "core/secrets/OwnerOnlyFile.h"
#include "core/secrets/SecretStore.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace jorvex {

namespace {

// Sealed bytes are the nonce, the cipher text and the tag.
constexpr int keySize = 32;
constexpr int nonceSize = 12;
constexpr int tagSize = 16;

enum class Direction { decrypt, encrypt };

unsigned char* raw(QByteArray& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, 0);
    if (RAND_bytes(raw(bytes), count) != 1)
        throw SecretStoreError("no source of randomness");
    return bytes;
}

/// Transforms the text in place. Encrypting fills in the tag; decrypting checks it.
bool applyGcm(Direction direction, QByteArray key, QByteArray nonce, QByteArray& text, QByteArray& tag)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> owner(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
    auto* context = owner.get();
    const bool encrypting = direction == Direction::encrypt;
    int length = 0;
    // The order matters: decrypting needs the expected tag before the final step, which checks it,
    // while encrypting can fetch the tag only after that step. The key's size is tested first
    // because OpenSSL reads 32 bytes from the pointer whatever the array holds.
    return context && key.size() == keySize &&
           EVP_CipherInit_ex(context, EVP_aes_256_gcm(), nullptr, raw(key), raw(nonce), encrypting) == 1 &&
           EVP_CipherUpdate(context, raw(text), &length, raw(text), int(text.size())) == 1 &&
           (encrypting || EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, tagSize, raw(tag)) == 1) &&
           EVP_CipherFinal_ex(context, raw(text) + length, &length) == 1 &&
           (!encrypting || EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, tagSize, raw(tag)) == 1);
}

} // namespace

KeySealer::KeySealer(QString keyFile, std::unique_ptr<Keyring> keyring)
    : keyFile_(std::move(keyFile)), keyring_(std::move(keyring))
{
}

Task<> KeySealer::unlock(bool sealedDataExists)
{
    const auto fromFile = readOwnerOnlyFile(keyFile_);
    if (fromFile && fromFile->size() == keySize) {
        key_ = *fromFile;
        co_return;
    }

    // A key file, even a damaged one, shows that the keyring was never in use here.
    const bool useKeyring = keyring_ && !fromFile;
    const auto fromKeyring = useKeyring ? co_await keyring_->read() : std::nullopt;
    if (fromKeyring && fromKeyring->size() == keySize) {
        key_ = *fromKeyring;
        co_return;
    }
    // A new key here could not open the data that is already sealed, so this fails and leaves that
    // data for a time when the keyring answers.
    if (useKeyring && !fromKeyring && sealedDataExists)
        throw SecretStoreError("the keyring is locked or unavailable");

    const auto key = randomBytes(keySize);
    // A keyring that gave no answer is not written to. If the write fails, the key goes to the
    // file, which the next unlock() reads first.
    if (!fromKeyring || !co_await keyring_->write(key))
        writeOwnerOnlyFile(keyFile_, key);
    // Set last, so that nothing can be sealed under a key if storing it threw.
    key_ = key;
}

std::optional<QByteArray> KeySealer::seal(const QByteArray& plain) const
{
    // GCM must not use a nonce twice under one key, so each call draws a new one and stores it in
    // front: 100 plain bytes become 12 + 100 + 16 = 128.
    const auto nonce = randomBytes(nonceSize);
    auto text = plain;
    QByteArray tag(tagSize, 0);
    if (!applyGcm(Direction::encrypt, key_, nonce, text, tag))
        return std::nullopt;
    return nonce + text + tag;
}

std::optional<QByteArray> KeySealer::unseal(const QByteArray& sealed) const
{
    if (sealed.size() < nonceSize + tagSize)
        return std::nullopt;
    auto text = sealed.sliced(nonceSize).chopped(tagSize);
    auto tag = sealed.last(tagSize);
    // On a wrong tag the text has already been overwritten with unverified output, so it is
    // dropped.
    if (!applyGcm(Direction::decrypt, key_, sealed.first(nonceSize), text, tag))
        return std::nullopt;
    return text;
}

} // namespace jorvex
