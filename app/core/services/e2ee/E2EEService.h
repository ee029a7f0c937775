#pragma once

#include "core/services/e2ee/DeviceKeys.h"
#include "core/services/e2ee/E2EEError.h"
#include "core/state/Container.h"

namespace jorvex {

/// End-to-end encryption for the signed-in user. Operations throw E2EEError with a text for the user, or
/// the technical error of the key storage or of the ciphers.
class E2EEService : public QObject {
public:
    E2EEService(ApiClient& api, SecretStore& secrets, const QString& userId, const QString& deviceId);

    Task<> ensureDeviceKeyRegistered();
    /// Seals the body for every device in the chat; it fails unless each member and this installation can
    /// read the result.
    Task<E2EEPayload> encryptMessage(QString chatId, SealedBody body);
    /// Nothing when the payload is incomplete or not meant for this installation.
    Task<std::optional<SealedBody>> decryptPayload(E2EEPayload payload);

private:
    Task<ChatDeviceKeyBundle> fetchChatDeviceKeys(QString chatId);

    ApiClient& api_;
    DeviceKeys keys_;
};

extern const Provider<E2EEService> e2eeServiceProvider;

} // namespace jorvex
