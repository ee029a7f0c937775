/*
 * Records what is wanted of the microphone and camera in flags, and passes it to the back end when
 * the state of the engine allows. Calls made outside a room mostly change the flags alone;
 * startInRoom() then applies them, so publishFromStart() has to come before it to have an effect.
 * The back end belongs to someone else and may be null, hence the test before each use.
 */
#include "core/services/rtc/RtcLocalMedia.h"

#include "core/services/rtc/RtcEngine.h"

namespace jorvex {

bool RtcLocalMedia::usable() const
{
    return !engine_.isTerminating() && !engine_.isReleased();
}

bool RtcLocalMedia::inRoom() const
{
    return backend_ && usable() && engine_.isJoined();
}

void RtcLocalMedia::enableAudio()
{
    if (!usable())
        return;
    // Outside a room only this flag changes, and startInRoom() starts the microphone later.
    audioMuted_ = false;
    if (engine_.isJoined() && backend_) {
        backend_->startLocalAudio();
        backend_->muteLocalAudio(false);
    }
}

void RtcLocalMedia::muteAudio(bool muted)
{
    // Muting always goes through, even while the engine ends.
    if (!muted && !usable())
        return;
    audioMuted_ = muted;
    if (engine_.isJoined() && backend_)
        backend_->muteLocalAudio(muted);
}

void RtcLocalMedia::enableVideo()
{
    if (usable())
        videoEnabled_ = true;
}

void RtcLocalMedia::disableVideo()
{
    videoEnabled_ = false;
    // Muting as well means that enableVideo() alone does not bring the camera back:
    // muteVideo(false) or publishFromStart() has to follow.
    videoMuted_ = true;
    if (backend_) {
        backend_->muteLocalVideo(true);
        backend_->stopLocalPreview();
    }
}

void RtcLocalMedia::muteVideo(bool muted)
{
    if (!muted && !usable())
        return;
    videoMuted_ = muted;
    if (!backend_)
        return;
    if (muted) {
        backend_->muteLocalVideo(true);
        backend_->stopLocalPreview();
    } else if (previewing()) {
        // Reached only in a room with video enabled; otherwise the cleared flag waits for
        // startInRoom().
        backend_->startLocalPreview(frontCamera_, viewId_);
        backend_->muteLocalVideo(false);
    }
}

void RtcLocalMedia::switchCamera()
{
    // Flipped even without a back end, so that the next preview starts with the camera chosen
    // here.
    frontCamera_ = !frontCamera_;
    if (backend_ && usable())
        backend_->switchCamera();
}

void RtcLocalMedia::stopPreview()
{
    if (backend_)
        backend_->stopLocalPreview();
}

void RtcLocalMedia::bindView(int viewId)
{
    viewId_ = viewId;
    if (previewing())
        backend_->startLocalPreview(frontCamera_, viewId);
}

void RtcLocalMedia::unbindView(int viewId)
{
    // A view that was already replaced may unbind late: after bindView(1) and bindView(2),
    // unbindView(1) leaves view 2 in place.
    if (viewId_ != viewId)
        return;
    viewId_.reset();
    // The camera goes on without a view, so losing the view does not stop publishing.
    if (previewing())
        backend_->startLocalPreview(frontCamera_, std::nullopt);
}

void RtcLocalMedia::publishFromStart(bool microphone, bool camera)
{
    audioMuted_ = !microphone;
    videoMuted_ = !camera;
}

void RtcLocalMedia::startInRoom()
{
    if (!inRoom())
        return;
    backend_->startLocalAudio();
    backend_->muteLocalAudio(audioMuted_);
    if (!videoEnabled_ || videoMuted_) {
        backend_->muteLocalVideo(true);
        backend_->stopLocalPreview();
    } else {
        backend_->startLocalPreview(frontCamera_, viewId_);
        backend_->muteLocalVideo(false);
    }
}

} // namespace jorvex
