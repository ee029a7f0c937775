/*
 * Encrypts and decrypts message bodies for one account, joining the device's key pair, the
 * server's list of chat devices and the sealing functions. Both directions first wait for the key
 * registration, then run the cipher work in the background. Sending also checks the finished
 * payload, so that a message some member could not read is never returned. Decryption reports an
 * incomplete payload as nothing and a bad signature as an error for the user.
 */
#include "core/services/e2ee/E2EEService.h"

#include "core/async/Await.h"
#include "core/i18n/AppLanguage.h"
#include "core/network/ApiClient.h"
#include "core/secrets/SecretStore.h"
#include "core/services/e2ee/CryptoTexts.h"
#include "core/services/session/DeviceService.h"

namespace jorvex {
namespace {

// One envelope per member is enough, but this device needs its own. With members A and B and
// envelopes for A alone, the first check throws even if this device is covered.
void requireReadableByAll(const E2EEPayload& payload, const QStringList& members, const QString& ownDeviceId)
{
    QSet<QString> users;
    bool coversThisDevice = false;
    for (const auto& envelope : payload.envelopes) {
        users.insert(envelope.userId);
        coversThisDevice |= envelope.deviceId == ownDeviceId;
    }
    if (!std::ranges::all_of(members, [&](const QString& member) { return users.contains(member); }))
        throw E2EEError(pickText(
            "会话内仍有设备未升级到加密版本，请先更新客户端后再发送",
            "會話內仍有裝置尚未升級到加密版本，請先更新客戶端後再發送",
            "Some devices in this conversation have not been upgraded for encryption yet. Update the clients first and try again"));
    if (!coversThisDevice)
        throw E2EEError(pickText("加密封装失败，请稍后重试", "加密封裝失敗，請稍後重試",
                                 "Failed to package the encrypted message. Please try again later"));
}

} // namespace

// The account and device ids are read when the instance is built and kept in its DeviceKeys, so an
// instance must not outlive its account.
const Provider<E2EEService> e2eeServiceProvider{Lifetime::account, [] {
                                                    return std::make_unique<E2EEService>(
                                                        apiClientProvider(), secretStoreProvider(),
                                                        appContainer().accountId(),
                                                        deviceServiceProvider().getDeviceId());
                                                }};

E2EEService::E2EEService(ApiClient& api, SecretStore& secrets, const QString& userId, const QString& deviceId)
    : api_(api), keys_(api, secrets, userId, deviceId)
{
}

Task<> E2EEService::ensureDeviceKeyRegistered()
{
    co_await keys_.ensureRegistered();
}

Task<E2EEPayload> E2EEService::encryptMessage(QString chatId, SealedBody body)
{
    // Registration comes before the lookup so that the fetched list can already contain this
    // device, which the final check insists on.
    const auto self = co_await keys_.ensureRegistered();
    const auto bundle = co_await fetchChatDeviceKeys(chatId);
    if (bundle.devices.isEmpty())
        throw E2EEError(pickText("当前会话没有可用的加密设备", "目前會話沒有可用的加密裝置",
                                 "No encryption-capable devices are available in this conversation"));

    const auto payload =
        co_await inBackground([body, devices = bundle.devices] { return sealBody(body, devices); });
    // The check looks at the envelopes actually produced, not at the devices listed, because only
    // an envelope lets a device read the message.
    requireReadableByAll(payload, bundle.members, self.deviceId);
    co_return payload;
}

Task<std::optional<SealedBody>> E2EEService::decryptPayload(E2EEPayload payload)
{
    // Testing this first spares an incomplete payload the key storage and a possible registration
    // request.
    if (!payload.isValid())
        co_return std::nullopt;
    const auto self = co_await keys_.ensureRegistered();
    try {
        co_return co_await inBackground([payload, self] { return openPayload(payload, self); });
    } catch (const SignatureError&) {
        throw E2EEError(
            pickText("消息签名校验失败", "訊息簽章校驗失敗", "Message signature verification failed"));
    }
}

Task<ChatDeviceKeyBundle> E2EEService::fetchChatDeviceKeys(QString chatId)
{
    const auto response =
        co_await api_.get(ApiPath("message/e2ee/device-keys").with("chat_id", chatId), {.fresh = true});
    // A success without data counts as a failed lookup too, or it would be read as a chat without
    // devices.
    if (!response.isSuccess() || !response.hasData())
        throwKeyServiceFailure(response, keyLookupFailedText());
    co_return ChatDeviceKeyBundle::fromJson(response.data);
}

} // namespace jorvex
