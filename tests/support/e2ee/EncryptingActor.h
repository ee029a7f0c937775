#pragma once

#include "core/services/e2ee/Sealing.h"
#include "support/server/TestServer.h"

namespace jorvex {

/// An Actor whose phone has registered a device key. It reads encrypted messages and, unless the server's
/// mode is plain, encrypts its own for the devices registered at that moment; so one test serves every mode.
class EncryptingActor : public Actor {
public:
    EncryptingActor(devserver::DevServer& server, const QString& username);

    // These throw when the server refuses, and return the message as the server stored it. `more` adds to
    // the request, with members such as "msg_id" or "burn_after_read".
    QJsonObject send(const QString& chatId, int type, const SealedBody& body,
                     const QJsonObject& more = {}) const;
    QJsonObject sendText(const QString& chatId, const QString& text, const QJsonObject& more = {}) const;

    /// The bodies of the chat's messages, oldest first, without system lines and revoked ones. A payload
    /// that was not made for this device gives an empty body.
    QList<SealedBody> bodiesSeen(const QString& chatId) const;
    QStringList textsSeen(const QString& chatId) const;
    /// The body in the "e2ee" form, for every device that the chat's members have registered.
    QJsonObject seal(const QString& chatId, const SealedBody& body) const;

private:
    bool encrypts() const;

    DeviceIdentity identity_;
};

} // namespace jorvex
