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
class ServerTest : protected detail::RunningServer, public ContainerTest {};

} // namespace jorvex
