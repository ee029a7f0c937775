#pragma once

#include "core/utils/Json.h"
#include "core/utils/OrderedJson.h"

namespace jorvex {

inline constexpr auto payloadAlgorithm = "rsa-oaep-2048+aes-256-cbc+hmac-sha256";
inline constexpr auto deviceKeyAlgorithm = "rsa-jwk-oaep-2048";

/// A message's keys, wrapped for one device.
struct E2EEKeyEnvelope {
    QString userId;
    QString deviceId;
    QString algo;
    QString encryptedKey;

    static E2EEKeyEnvelope fromJson(const Json& json);
    OrderedJson toJson() const;
};

/// An encrypted body as it travels under a message's "e2ee". Its bytes are base64url texts.
struct E2EEPayload {
    static constexpr int currentVersion = 1;

    qint64 version = currentVersion;
    QString algo;
    QString ciphertext;
    QString iv;
    QString mac;
    QList<E2EEKeyEnvelope> envelopes;

    static E2EEPayload fromJson(const Json& json);
    OrderedJson toJson() const;
    bool isValid() const;
};

/// What a payload holds: all of a message that the server must not read.
struct SealedBody {
    QJsonObject content;
    std::optional<QJsonObject> replyTo;
    QStringList mentions;

    /// Nothing unless the plaintext is a JSON object.
    static std::optional<SealedBody> fromPlaintext(const QByteArray& plaintext);
    QByteArray toPlaintext() const;
    bool operator==(const SealedBody&) const = default;
};

/// One registered device of a chat's member.
struct ChatDeviceKey {
    QString userId;
    QString deviceId;
    QString algo;
    QString publicKey;

    static ChatDeviceKey fromJson(const Json& json);
};

/// Who has to be able to read a chat's messages, and the devices they have for it.
struct ChatDeviceKeyBundle {
    QStringList members;
    QList<ChatDeviceKey> devices;

    static ChatDeviceKeyBundle fromJson(const Json& json);
};

} // namespace jorvex
