#include "core/services/e2ee/DeviceKeys.h"

#include "core/async/Await.h"
#include "core/network/ApiClient.h"
#include "core/secrets/SecretStore.h"
#include "core/services/e2ee/CryptoTexts.h"
#include "core/services/e2ee/E2EEError.h"

namespace jorvex {
namespace {

constexpr auto publicKeyEntry = "e2ee_public_key_";
constexpr auto privateKeyEntry = "e2ee_private_key_";
constexpr auto registeredDeviceEntry = "e2ee_registered_device_";

} // namespace

DeviceKeys::DeviceKeys(ApiClient& api, SecretStore& secrets, QString userId, QString deviceId)
    : api_(api), secrets_(secrets), userId_(std::move(userId)), deviceId_(std::move(deviceId))
{
}

Task<DeviceIdentity> DeviceKeys::ensureRegistered()
{
    return registration_.run([this] { return registerIfNeeded(); });
}

Task<DeviceIdentity> DeviceKeys::registerIfNeeded()
{
    const auto session = api_.identityRevision();
    const auto key = co_await loadOrCreateKeyPair();
    if (co_await secrets_.read(entry(registeredDeviceEntry)) != deviceId_) {
        // The request names no user: under the next account's token it would replace that account's key.
        if (api_.identityRevision() != session)
            throw KeyServiceUnavailable(keyRegistrationFailedText());
        const auto response = co_await api_.put(
            "user/e2ee/device-key",
            OrderedJson().add("public_key", key.publicJwk()).add("algo", deviceKeyAlgorithm));
        if (!response.isSuccess())
            throwKeyServiceFailure(response, keyRegistrationFailedText());
        co_await secrets_.write(entry(registeredDeviceEntry), deviceId_);
    }
    co_return {userId_, deviceId_, key};
}

Task<RsaKey> DeviceKeys::loadOrCreateKeyPair()
{
    const auto publicJwk = (co_await secrets_.read(entry(publicKeyEntry))).value_or(QString());
    const auto privateJwk = (co_await secrets_.read(entry(privateKeyEntry))).value_or(QString());
    // A damaged entry throws and stays: a new pair would lock the user out of every earlier message.
    if (!publicJwk.isEmpty() && !privateJwk.isEmpty())
        co_return RsaKey::fromPrivateJwk(privateJwk);

    const auto key = co_await inBackground(&RsaKey::generate);
    // The marker goes with the old pair, or senders would go on encrypting for a key that nobody holds.
    co_await secrets_.apply({{entry(publicKeyEntry), key.publicJwk()},
                             {entry(privateKeyEntry), key.privateJwk()},
                             {entry(registeredDeviceEntry), std::nullopt}});
    co_return key;
}

QString DeviceKeys::entry(const char* prefix) const
{
    return prefix + (userId_.isEmpty() ? "anonymous" : userId_);
}

} // namespace jorvex
