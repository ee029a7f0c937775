/*
 * Encrypts a message body once under a fresh random key block and wraps that block with RSA for
 * each device, so the costly step per device covers only the key. Opening runs backwards: find the
 * reader's envelope, unwrap the key block, check the MAC, then decrypt. Both directions share one
 * layout of the key block and one MAC helper, so a change to either must suit payloads that
 * already exist.
 */
#include "core/services/e2ee/Sealing.h"

#include "core/utils/Log.h"

namespace jorvex {
namespace {

constexpr qsizetype macKeySize = 32;
// The AES key takes the first aesKeySize bytes and the MAC key the 32 after them.
constexpr qsizetype keyMaterialSize = aesKeySize + macKeySize;

// Needs at least keyMaterialSize bytes of key material, since sliced() does not check its range in
// release builds; openPayload() tests the size first.
QByteArray macOf(const QByteArray& keyMaterial, const QByteArray& iv, const QByteArray& ciphertext)
{
    return hmacSha256(keyMaterial.sliced(aesKeySize, macKeySize), iv + ciphertext);
}

QList<E2EEKeyEnvelope> wrapFor(const QList<ChatDeviceKey>& devices, const QByteArray& keyMaterial)
{
    QList<E2EEKeyEnvelope> envelopes;
    QSet<std::pair<QString, QString>> seen;
    for (const auto& [userId, deviceId, algo, publicKey] : devices) {
        // The first complete entry for a user and device decides; later ones are skipped whatever
        // their key.
        if (userId.isEmpty() || deviceId.isEmpty() || publicKey.isEmpty() ||
            seen.contains({userId, deviceId}))
            continue;
        seen.insert({userId, deviceId});
        // Caught per device, so one unusable key costs that device its envelope and the others
        // still get theirs.
        try {
            const auto wrapped = RsaKey::fromPublicJwk(publicKey).encrypt(keyMaterial);
            envelopes.append(
                {userId, deviceId, algo.isEmpty() ? deviceKeyAlgorithm : algo, toBase64Url(wrapped)});
        } catch (const CryptoError& error) {
            logLine("E2EE") << QString("Skip invalid public key for %1/%2:").arg(userId, deviceId)
                            << error.what();
        }
    }
    return envelopes;
}

/// Two accounts on one computer share the device id, so the envelope that names the user too comes first.
const E2EEKeyEnvelope* envelopeFor(const E2EEPayload& payload, const DeviceIdentity& reader)
{
    // The result points into the payload's own list and is valid no longer than that list.
    const E2EEKeyEnvelope* sameDevice = nullptr;
    for (const auto& envelope : payload.envelopes) {
        if (envelope.deviceId != reader.deviceId)
            continue;
        if (envelope.userId == reader.userId)
            return &envelope;
        if (!sameDevice)
            sameDevice = &envelope;
    }
    return sameDevice;
}

} // namespace

E2EEPayload sealBody(const SealedBody& body, const QList<ChatDeviceKey>& devices)
{
    const auto keyMaterial = randomBytes(keyMaterialSize);
    const auto iv = randomBytes(aesBlockSize);
    const auto ciphertext = encryptAesCbc(body.toPlaintext(), keyMaterial.first(aesKeySize), iv);
    return {
        .algo = payloadAlgorithm,
        .ciphertext = toBase64Url(ciphertext),
        .iv = toBase64Url(iv),
        .mac = toBase64Url(macOf(keyMaterial, iv, ciphertext)),
        .envelopes = wrapFor(devices, keyMaterial),
    };
}

std::optional<SealedBody> openPayload(const E2EEPayload& payload, const DeviceIdentity& reader)
{
    const auto* envelope = envelopeFor(payload, reader);
    if (!envelope)
        return std::nullopt;
    const auto keyMaterial = reader.key.decrypt(fromBase64Url(envelope->encryptedKey));
    if (keyMaterial.size() < keyMaterialSize)
        return std::nullopt;

    const auto iv = fromBase64Url(payload.iv);
    const auto ciphertext = fromBase64Url(payload.ciphertext);
    // The MAC covers the two as one run of bytes, so only the IV's length fixes where it ends.
    if (iv.size() != aesBlockSize ||
        !constantTimeEquals(macOf(keyMaterial, iv, ciphertext), fromBase64Url(payload.mac)))
        throw SignatureError();
    // Decryption comes after the MAC check, so altered ciphertext is never decrypted and its
    // padding cannot cause a different error.
    return SealedBody::fromPlaintext(decryptAesCbc(ciphertext, keyMaterial.first(aesKeySize), iv));
}

} // namespace jorvex
