/*
 * Carries the own peer's offers to the media server and the answers back, one exchange at a time.
 * Making the peer leads to an offer, the offer goes out through the signalling, and its reply is
 * set on the peer. Only then is a change of video sending passed on, which brings a new offer
 * round the same path. The peer must be made on devices that are already open.
 */
#include "core/services/rtc/RoomPublisher.h"

#include "core/services/rtc/RoomReplies.h"
#include "core/services/rtc/VideoSurfaces.h"

namespace jorvex {

using namespace roomReplies;

void RoomPublisher::publish()
{
    rtc::MediaPeer::Events events;
    events.description = [this](const QString& type, const QString& sdp) {
        if (type == "offer")
            sendOffer(sdp);
    };
    events.candidate = [this](int mLine, const QString& candidate) {
        signalling_.trickle(handle_, mLine, candidate);
    };
    events.stateChanged = [this](rtc::PeerState state) {
        if (state == rtc::PeerState::failed)
            hooks_.failed();
    };
    events.descriptionRefused = [this](const QString& reason) { hooks_.answerUnusable(reason); };
    // Set ahead of the first offer, so that a change of video asked for meanwhile is only noted.
    negotiating_ = true;
    // A new peer counts as sending, so an earlier wish for no video still differs from this and
    // goes out after the first answer.
    videoSendingSent_ = true;
    peer_ = devices_.get()->publish(params_.video, hooks_.iceSettings(), events);
    if (const auto preview = devices_.previewViewId())
        peer_->setVideoSink(VideoSurfaces::find(*preview));
}

void RoomPublisher::sendOffer(const QString& sdp)
{
    negotiating_ = true;
    const QJsonObject configure{{"request", "configure"}, {"audio", true}, {"video", params_.video}};
    signalling_.message(handle_, configure, {{"type", "offer"}, {"sdp", sdp}},
                        [this](const QJsonObject& answer) {
                            negotiating_ = false;
                            // take() may have handed the peer away while the reply was under way.
                            if (!peer_)
                                return;
                            const auto jsep = answer["jsep"].toObject();
                            if (isFailure(answer)) {
                                hooks_.answerUnusable("the offer was refused: " + errorText(answer));
                                return;
                            }
                            if (jsep["type"] != "answer" || jsep["sdp"].toString().isEmpty()) {
                                hooks_.answerUnusable("the reply carries no answer");
                                return;
                            }
                            peer_->setRemoteDescription("answer", jsep["sdp"].toString());
                            applyVideoSending();
                        });
}

void RoomPublisher::addRemoteCandidate(int mLine, const QString& candidate)
{
    if (peer_)
        peer_->addRemoteCandidate(mLine, candidate);
}

void RoomPublisher::setVideoSink(std::optional<int> viewId)
{
    if (peer_)
        peer_->setVideoSink(viewId ? VideoSurfaces::find(*viewId) : nullptr);
}

void RoomPublisher::setVideoSending(bool wanted)
{
    videoSendingWanted_ = wanted;
    applyVideoSending();
}

void RoomPublisher::applyVideoSending()
{
    // Off and on again during one exchange leaves wanted and sent both true, so nothing is
    // renegotiated; off alone goes out once the answer is set.
    if (!peer_ || negotiating_ || !params_.video || videoSendingWanted_ == videoSendingSent_)
        return;
    videoSendingSent_ = videoSendingWanted_;
    negotiating_ = true;
    peer_->setVideoSending(videoSendingWanted_);
}

std::unique_ptr<rtc::MediaPeer> RoomPublisher::take()
{
    negotiating_ = false;
    return std::move(peer_);
}

} // namespace jorvex
