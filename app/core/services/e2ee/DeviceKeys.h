#pragma once

#include "core/async/Coordination.h"
#include "core/services/e2ee/Sealing.h"

namespace jorvex {

class ApiClient;
class SecretStore;

/// One user's key pair on this installation: made on first need, kept in protected storage beyond a
/// sign-out, and registered with the server so that senders can encrypt for it.
class DeviceKeys : public QObject {
public:
    DeviceKeys(ApiClient& api, SecretStore& secrets, QString userId, QString deviceId);

    /// Yields the pair once the server has its public half. Concurrent callers share one run.
    Task<DeviceIdentity> ensureRegistered();

private:
    Task<DeviceIdentity> registerIfNeeded();
    Task<RsaKey> loadOrCreateKeyPair();
    QString entry(const char* prefix) const;

    ApiClient& api_;
    SecretStore& secrets_;
    QString userId_;
    QString deviceId_;
    SingleFlight<DeviceIdentity> registration_;
};

} // namespace jorvex
