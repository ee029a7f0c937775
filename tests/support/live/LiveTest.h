#pragma once

#include "support/server/ServerTest.h"

namespace jorvex {

/// Alice, signed in and connected to `server`, with the Clock stopped.
class LiveTest : public ServerTest {
protected:
    LiveTest();

    /// Waits until the client has been handed every event that the server has sent so far.
    void receiveEvents();
    /// Sends the signed-in user an event, and waits for it.
    void deliver(const QString& type, const QJsonObject& fields = {});
    /// Waits until this many answers are being held back by `server.faults().hold()`.
    void awaitHeld(int count = 1);
    /// Breaks the socket and waits until the client has healed it.
    void reconnect();
    /// Makes the next request that fits the pattern fail with this code.
    void refuse(const QString& pattern, int code, const QString& message = {});
    /// Makes it succeed with this data.
    void answer(const QString& pattern, const QJsonObject& data);
};

/// A JSON object from its text.
QJsonObject jsonObject(const QByteArray& text);

} // namespace jorvex
