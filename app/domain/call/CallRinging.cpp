#include "domain/call/CallRinging.h"

#include "core/utils/Log.h"
#include "domain/call/CallService.h"

namespace jorvex {
namespace {

constexpr Duration ringLimit = 30s;

} // namespace

void CallRinging::ring(CallInfo info)
{
    const auto callId = info.callId;
    auto next = call_.state();
    next.state = info.isOutgoing ? CallState::outgoing : CallState::incoming;
    next.isSpeakerOn = call_.media().routePolicy().speakerByDefault;
    next.isVideoEnabled = info.isVideo();
    next.isRemoteVideoEnabled = true;
    next.isMinimized = false;
    next.audioRoute.reset();
    // The caller enters the room while the call rings; the callee only once it answers.
    next.connectionStatus = info.isOutgoing ? CallConnectionStatus::connecting : CallConnectionStatus::idle;
    next.errorMessage.reset();
    next.callInfo = std::move(info);
    call_.setState(next);
    // A call that rings unanswered for too long is withdrawn by its caller and declined by its callee.
    timer_.once(ringLimit, [this, callId] {
        if (call_.isDisposed() || call_.state().callId() != callId)
            return;
        if (call_.state().state == CallState::outgoing) {
            logLine("CallService") << "Outgoing call unanswered, cancelling";
            call_.cancelCall("answer_timeout");
        } else if (call_.state().state == CallState::incoming) {
            logLine("CallService") << "Incoming call timeout, auto rejecting";
            call_.rejectCall("timeout");
        }
    });
}

void CallRinging::followState(CallState state)
{
    if (state != CallState::outgoing) {
        ringback_.reset();
        return;
    }
    if (!ringback_)
        ringback_ = call_.surroundings().playRingback();
}

void CallRinging::silence()
{
    ringback_.reset();
    timer_.stop();
}

} // namespace jorvex
