/*
 * Converts encrypted messages and device-key lists between JSON and plain structs. A payload
 * carries the ciphertext with one envelope per wrapped key, while SealedBody is the plaintext
 * inside it, read and written separately as bytes. The readers mostly fill fields without judging
 * them; isValid and the callers decide whether the result is usable.
 */
#include "core/services/e2ee/E2EEPayload.h"

namespace jorvex {
namespace {

QStringList textsOf(const Json& list)
{
    return list.list([](const Json& item) { return item.text(); });
}

} // namespace

E2EEKeyEnvelope E2EEKeyEnvelope::fromJson(const Json& json)
{
    json.object();
    return {json["user_id"].text(), json["device_id"].text(), json["algo"].text(),
            json["encrypted_key"].text()};
}

OrderedJson E2EEKeyEnvelope::toJson() const
{
    return OrderedJson()
        .add("user_id", userId)
        .add("device_id", deviceId)
        .add("algo", algo)
        .add("encrypted_key", encryptedKey);
}

E2EEPayload E2EEPayload::fromJson(const Json& json)
{
    return {
        .version = json["version"].optNumber() ? json["version"].looseInteger().value_or(0) : currentVersion,
        .algo = json["algo"].text(),
        .ciphertext = json["ciphertext"].text(),
        .iv = json["iv"].text(),
        .mac = json["mac"].text(),
        .envelopes = json["envelopes"].list(E2EEKeyEnvelope::fromJson),
    };
}

OrderedJson E2EEPayload::toJson() const
{
    QList<OrderedJson> wrappedKeys;
    for (const auto& envelope : envelopes)
        wrappedKeys.append(envelope.toJson());
    return OrderedJson()
        .add("version", version)
        .add("algo", algo)
        .add("ciphertext", ciphertext)
        .add("iv", iv)
        .add("mac", mac)
        .add("envelopes", wrappedKeys);
}

bool E2EEPayload::isValid() const
{
    // Tests presence only: nothing is decoded here, and version and algo play no part in the
    // answer.
    return !ciphertext.isEmpty() && !iv.isEmpty() && !mac.isEmpty() && !envelopes.isEmpty();
}

std::optional<SealedBody> SealedBody::fromPlaintext(const QByteArray& plaintext)
{
    const auto json = Json::tryParse(plaintext);
    if (!json || !json->isObject())
        return std::nullopt;

    SealedBody body{.content = (*json)["content"].value().toObject()};
    // An absent quote or mention list leaves its member empty, which matches toPlaintext leaving
    // out the same keys.
    if (const auto quoted = (*json)["reply_to"]; quoted.isObject())
        body.replyTo = quoted.object();
    if (const auto mentioned = (*json)["mentions"]; mentioned.isArray())
        body.mentions = textsOf(mentioned);
    return body;
}

QByteArray SealedBody::toPlaintext() const
{
    // Joined by hand, because QJsonObject would sort the version to the end.
    QByteArray plaintext = R"({"version":1,"content":)" + toJsonBytes(content);
    if (replyTo)
        plaintext += R"(,"reply_to":)" + toJsonBytes(*replyTo);
    if (!mentions.isEmpty())
        plaintext += R"(,"mentions":)" + toJsonBytes(QJsonArray::fromStringList(mentions));
    // The brace opened in the first literal is closed only here, so each optional part has to
    // start with its own comma.
    return plaintext + '}';
}

ChatDeviceKey ChatDeviceKey::fromJson(const Json& json)
{
    json.object();
    return {json["user_id"].text(), json["device_id"].text(), json["algo"].text(), json["public_key"].text()};
}

ChatDeviceKeyBundle ChatDeviceKeyBundle::fromJson(const Json& json)
{
    auto members = textsOf(json["members"]);
    // An empty id left in the list would count as a member in E2EEService's reader check, which
    // then demands an envelope for it.
    members.removeAll(QString());
    return {members, json["devices"].list(ChatDeviceKey::fromJson)};
}

} // namespace jorvex
