#pragma once

#include "core/async/Clock.h"
#include "domain/call/CallState.h"

#include <QObject>

#include <memory>

namespace jorvex {

class CallFlow;

/// The ringing of a call on either side: the state it rings in, its time-out, which withdraws an own call
/// and declines another's, and the ringback tone that plays while the own call rings out.
class CallRinging {
public:
    explicit CallRinging(CallFlow& call) : call_(call) {}

    /// Makes the call the one that rings until it is answered or rings for too long.
    void ring(CallInfo info);
    /// The call was answered, withdrawn or declined: it no longer times out.
    void stop() { timer_.stop(); }
    /// Plays the ringback while the own call rings out, and stops it otherwise.
    void followState(CallState state);
    /// The service is going: no tone and no time-out outlive it.
    void silence();

private:
    CallFlow& call_;
    Timer timer_;
    std::unique_ptr<QObject> ringback_;
};

} // namespace jorvex
