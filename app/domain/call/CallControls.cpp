#include "domain/call/CallControls.h"

#include "core/utils/Log.h"
#include "domain/call/CallService.h"

#include <typeinfo>

namespace jorvex {

void CallControls::toggleMute()
{
    // A microphone that could not be opened has nothing to mute or to let speak.
    if (call_.isDisposed() || call_.state().deviceFailed(roomErrors::microphoneFailed))
        return;
    const bool muted = !call_.state().isMuted;
    if (call_.engine())
        call_.engine()->muteLocalAudioStream(muted);
    auto next = call_.state();
    next.isMuted = muted;
    call_.setState(next);
}

Task<> CallControls::toggleVideo()
{
    if (call_.isDisposed() || !call_.state().callInfo || !call_.state().callInfo->isVideo() ||
        !call_.engine() || call_.state().deviceFailed(roomErrors::cameraFailed))
        co_return;
    const auto generation = call_.generation();
    if (videoToggleGeneration_ == generation)
        co_return;
    videoToggleGeneration_ = generation;
    const bool target = !call_.state().isVideoEnabled;
    auto* engine = call_.engine();
    try {
        co_await engine->setCallCameraEnabled(target);
        if (!call_.isDisposed() && call_.generation() == generation && call_.engine() == engine &&
            !call_.endingCall()) {
            auto next = call_.state();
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
    if (call_.isDisposed() || minimized == call_.state().isMinimized)
        return;
    auto next = call_.state();
    next.isMinimized = minimized;
    call_.setState(next);
}

void CallControls::finish()
{
    if (call_.state().state == CallState::outgoing)
        call_.cancelCall();
    else
        call_.endCall();
}

} // namespace jorvex
