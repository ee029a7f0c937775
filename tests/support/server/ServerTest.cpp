/*
 * Signs in through the client's own login service with the password that the test server gives its
 * users, and throws if that fails.
 */
#include "support/server/ServerTest.h"

#include "core/services/session/AuthService.h"
#include "core/services/socket/WebSocketService.h"

namespace jorvex {

void ServerTest::signIn(const QString& username, bool autoSignIn)
{
    const auto response = await(
        authServiceProvider().login({username, server.password()}, SignInChoices{.autoSignIn = autoSignIn}));
    if (!response.isSuccess())
        throw std::runtime_error("cannot sign in: " + response.message.toStdString());
    // Both ends must see the socket, since one may notice the connection before the other.
    if (!waitUntil(
            [&] { return webSocketServiceProvider().isConnected() && server.socketCount(username) > 0; }))
        throw std::runtime_error("the socket never connected");
}

} // namespace jorvex
