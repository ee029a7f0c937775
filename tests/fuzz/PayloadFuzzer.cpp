#include "core/services/api/MessageContent.h"
#include "core/services/e2ee/Sealing.h"
#include "fuzz/Fuzzing.h"

namespace jorvex {

/// An encrypted payload. The input's members replace those of a sound one; "body" is sealed as anyone who
/// knows the public key could, and "jwk" is a key that a peer published.
void fuzz(const QByteArray& input)
{
    static const DeviceIdentity reader{"me", "pc", RsaKey::generate()};
    const auto changes = QJsonDocument::fromJson(input).object();
    const SealedBody body{changes["body"].toObject()};

    QList<ChatDeviceKey> devices{
        {reader.userId, reader.deviceId, deviceKeyAlgorithm, reader.key.publicJwk()}};
    devices.append({"peer", "phone", deviceKeyAlgorithm, toJsonBytes(changes["jwk"].toObject())});
    auto wire = sealBody(body, devices).toJson().toObject();
    for (auto change = changes.begin(); change != changes.end(); ++change)
        wire[change.key()] = change.value();

    try {
        if (const auto opened = openPayload(E2EEPayload::fromJson(wire), reader)) {
            promise(opened->content.keys() == body.content.keys(), "only what was sealed can be opened");
            MessageContent::fromJson(opened->content);
        }
    } catch (const CryptoError&) {
    } catch (const JsonError&) {
    }
    SealedBody::fromPlaintext(input);
}

} // namespace jorvex
