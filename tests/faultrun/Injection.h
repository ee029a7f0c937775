#pragma once

#include "support/server/TestServer.h"

#include <random>

namespace jorvex {

/// The faults of a seeded run. JORVEX_FAULT_SEED picks them; the processes' timing varies from run to run all
/// the same.
struct FaultSeed {
    const uint seed = qEnvironmentVariable("JORVEX_FAULT_SEED", "1").toUInt();
    std::mt19937 random{seed};
    /// The waits for an outcome, whose number depends on the processes' timing, draw from a stream of their
    /// own, so that a seed always puts the same faults on the same requests.
    std::mt19937 waits{seed};
};

/// Puts fault number `fault` on the next requests that fit the target, or none for a number past the last:
/// a delay, a lost answer after the server committed, a 502 page, expired tokens, an answer delivered twice
/// or cut sockets.
inline void inject(TestServer& server, std::mt19937& random, const char* target, unsigned fault)
{
    switch (fault) {
    case 0:
        return server.faults().delay(target, Duration(random() % 5000));
    case 1:
    case 2:
        return server.faults().dropAnswer(target, 1 + random() % 2);
    case 3:
        return server.faults().failWith(target, 502, 1 + random() % 3);
    case 4:
        return server.expireTokens();
    case 5:
        return server.faults().doubleAnswer(target);
    case 6:
        return server.cutSockets();
    }
}

} // namespace jorvex
