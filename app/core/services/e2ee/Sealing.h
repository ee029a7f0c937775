#pragma once

#include "core/services/e2ee/E2EEPayload.h"
#include "core/services/e2ee/Primitives.h"
#include "core/services/e2ee/RsaKey.h"

namespace jorvex {

/// One user on one installation, with the key pair that opens what is sealed for it.
struct DeviceIdentity {
    QString userId;
    QString deviceId;
    RsaKey key;
};

/// The payload was changed on its way.
class SignatureError : public CryptoError {
public:
    SignatureError() : CryptoError("MAC mismatch") {}
};

/// Encrypts the body under fresh keys and wraps those for each device. A device that is listed twice gets
/// one envelope, and one whose public key cannot be used gets none.
E2EEPayload sealBody(const SealedBody& body, const QList<ChatDeviceKey>& devices);

/// Nothing when the payload is not meant for the reader or holds no body; throws CryptoError when it is
/// damaged.
std::optional<SealedBody> openPayload(const E2EEPayload& payload, const DeviceIdentity& reader);

} // namespace jorvex
