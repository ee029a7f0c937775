/*
 * Keeps one public key for each pair of user and device, and hands out the keys of a chat's
 * members. The device id comes from the session and not from the body, so a device registers under
 * its own id.
 */
#include "tools/devserver/Routes.h"

namespace jorvex::devserver {
namespace {

struct DeviceKey {
    QString userId;
    QString deviceId;
    QString algo;
    QString publicKey;
    STORED_FIELDS(userId, deviceId, algo, publicKey)
};

/// A key outlasts its session, because a device that signs in again does not register anew.
struct DeviceKeys {
    static constexpr auto section = "deviceKeys";
    QList<DeviceKey> all;
    STORED_FIELDS(all)
};

Response registerKey(Request& request)
{
    const DeviceKey key{request.userId(), request.session().device.id, request.text("algo"),
                        request.requiredText("public_key")};
    require(!key.deviceId.isEmpty(), {400, "注册设备密钥失败"});
    auto& keys = request.backend.state<DeviceKeys>().all;
    // Removing the old entry before appending keeps the pair unique: a device that registers twice
    // has only its latest key in the list.
    keys.removeIf(
        [&](const DeviceKey& old) { return old.userId == key.userId && old.deviceId == key.deviceId; });
    keys.append(key);
    return {};
}

Response chatKeys(Request& request)
{
    request.member();
    const auto members = request.chat().memberIds();
    QJsonArray devices;
    for (const auto& key : request.backend.state<DeviceKeys>().all) {
        if (members.contains(key.userId))
            devices.append(QJsonObject{{"user_id", key.userId},
                                       {"device_id", key.deviceId},
                                       {"algo", key.algo},
                                       {"public_key", key.publicKey}});
    }
    // A member without a registered key is in members but has no entry in devices, and one with
    // two devices has two entries there.
    return QJsonObject{{"members", QJsonArray::fromStringList(members)}, {"devices", devices}};
}

} // namespace

void addDeviceKeyEndpoints(Routes& routes)
{
    routes.put("/user/e2ee/device-key", registerKey);
    routes.get("/message/e2ee/device-keys", chatKeys);
}

} // namespace jorvex::devserver
