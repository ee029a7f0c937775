#pragma once

#include "support/Testing.h"
#include "support/server/TestServer.h"

namespace jorvex {

namespace detail {
/// A base class, so that the server is there before the client's services and outlasts them.
struct RunningServer {
    RunningServer() { server.pointClientHere(); }
    TestServer server;
};
} // namespace detail

/// A fresh container whose client talks to `server`, over real TLS.
class ServerTest : protected detail::RunningServer, public ContainerTest {
protected:
    /// Signs the client in by password and waits for its socket, so that no later event is missed. With
    /// `autoSignIn` the session outlasts restartContainer().
    void signIn(const QString& username, bool autoSignIn = false);
};

} // namespace jorvex
