#include "domain/call/CallControls.h"

#include "core/utils/Log.h"
#include "domain/call/CallService.h"

#include <typeinfo>

namespace jorvex {

void CallControls::toggleMute()
{
    if (call_.disposed_)
        return;
    const bool muted = !call_.state_.isMuted;
    if (call_.engine())
        call_.engine()->muteLocalAudioStream(muted);
    auto next = call_.state_;
    next.isMuted = muted;
    call_.setState(next);
}

Task<> CallControls::toggleVideo()
{
    if (call_.disposed_ || !call_.state_.callInfo || !call_.state_.callInfo->isVideo() || !call_.engine())
        co_return;
    const auto generation = call_.generation();
    if (videoToggleGeneration_ == generation)
        co_return;
    videoToggleGeneration_ = generation;
    const bool target = !call_.state_.isVideoEnabled;
    auto* engine = call_.engine();
    try {
        co_await engine->setCallCameraEnabled(target);
        if (!call_.disposed_ && call_.generation() == generation && call_.engine() == engine &&
            !call_.endingCall_) {
            auto next = call_.state_;
            next.isVideoEnabled = target;
            call_.setState(next);
        }
    } catch (const std::exception& error) {
        logLine("CallService") << "Toggle video failed:" << typeid(error).name() << error.what();
    }
    if (videoToggleGeneration_ == generation)
        videoToggleGeneration_.reset();
}

void CallControls::setMinimized(bool minimized)
{
    if (call_.disposed_ || minimized == call_.state_.isMinimized)
        return;
    auto next = call_.state_;
    next.isMinimized = minimized;
    call_.setState(next);
}

void CallControls::finish()
{
    if (call_.state_.state == CallState::outgoing)
        call_.cancelCall();
    else
        call_.endCall();
}

} // namespace jorvex
