/*
 * Plays a chat member over the server's HTTP interface who can seal and open encrypted messages.
 * Construction generates a key and registers it, so other members' messages can be sealed for this
 * device from then on. send() asks the server for its mode and posts either a sealed payload or
 * the plaintext members; bodiesSeen() goes the other way, opening payloads with the same
 * identity_.
 */
#include "support/e2ee/EncryptingActor.h"

namespace jorvex {

using devserver::merged;
namespace messageType = devserver::messageType;

// The Actor base is initialised first, so its token is there to look up the session whose device
// id goes into identity_.
EncryptingActor::EncryptingActor(devserver::DevServer& server, const QString& username)
    : Actor(server, username),
      identity_{id(), server.backend().accounts().findSession(token())->device.id, RsaKey::generate()}
{
    accepted(put("/user/e2ee/device-key",
                 {{"public_key", identity_.key.publicJwk()}, {"algo", deviceKeyAlgorithm}}));
}

QJsonObject EncryptingActor::send(const QString& chatId, int type, const SealedBody& body,
                                  const QJsonObject& more) const
{
    auto request =
        encrypts() ? QJsonObject{{"e2ee", seal(chatId, body)}} : Json::parse(body.toPlaintext()).object();
    request = merged(request, {{"chat_id", chatId}, {"type", type}});
    return accepted(post("/message/send", merged(request, more)));
}

QJsonObject EncryptingActor::sendText(const QString& chatId, const QString& text,
                                      const QJsonObject& more) const
{
    return send(chatId, messageType::text, {.content = {{"text", text}}}, more);
}

QList<SealedBody> EncryptingActor::bodiesSeen(const QString& chatId) const
{
    QList<SealedBody> bodies;
    for (const auto& message :
         Json(accepted(post("/message/sync", {{"chat_id", chatId}})))["messages"].items()) {
        if (message["type"].integer() == messageType::system || message["is_revoked"].isTrue())
            continue;
        // A plain message has the members of a plaintext.
        const auto body = message.has("e2ee") ? openPayload(E2EEPayload::fromJson(message["e2ee"]), identity_)
                                              : SealedBody::fromPlaintext(toJsonBytes(message.value()));
        // A payload that does not open still adds an entry, so the list keeps one body for each
        // message that passed the filter.
        bodies.append(body.value_or(SealedBody()));
    }
    return bodies;
}

QStringList EncryptingActor::textsSeen(const QString& chatId) const
{
    QStringList texts;
    for (const auto& body : bodiesSeen(chatId))
        texts.append(body.content.value("text").toString());
    return texts;
}

QJsonObject EncryptingActor::seal(const QString& chatId, const SealedBody& body) const
{
    const auto bundle =
        ChatDeviceKeyBundle::fromJson(accepted(get("/message/e2ee/device-keys?chat_id=" + chatId)));
    return sealBody(body, bundle.devices).toJson().toObject();
}

bool EncryptingActor::encrypts() const
{
    // Asked afresh on each send, so a test may change the mode between messages. A missing setting
    // counts as encrypting.
    return accepted(get("/app/settings")).value("message_crypto_mode") != "plain";
}

} // namespace jorvex
