#include "domain/call/CallMedia.h"

#include "core/network/ApiClient.h"
#include "core/utils/Log.h"

namespace jorvex {

Task<> CallMedia::loadConfig()
{
    const auto reply = co_await api_.get("rtc/config", {.fresh = true});
    if (abandoned_ || !reply.isSuccess() || !reply.hasData())
        co_return;
    rtcEnabled_ = reply.data["enabled"].value().isBool() && reply.data["enabled"].value().toBool();
    sdkAppId_ = callTextOf(reply.data["sdk_app_id"]);
    mediaServer_ = QUrl(callTextOf(reply.data["media_server"]));
    logLine("CallService") << "Enabled:" << rtcEnabled_ << sdkAppId_.left(8) + "...";
}

Task<> CallMedia::loadConfigIfNeeded()
{
    if (!isEnabled())
        co_await loadConfig();
}

void CallMedia::resetAudioRoute(std::optional<CallType> callType)
{
    routeWrites_.invalidate();
    routePolicy_ = {.speakerByDefault = callType == CallType::video};
}

Task<> CallMedia::start(RtcEventHandlerPtr handler)
{
    return session_.start({.appId = sdkAppId_, .mediaServer = mediaServer_}, std::move(handler),
                          [this] { return !abandoned_; });
}

Task<> CallMedia::startInto(RtcEventHandlerPtr handler, std::shared_ptr<std::exception_ptr> failure)
{
    try {
        co_await start(std::move(handler));
    } catch (const std::exception&) {
        *failure = std::current_exception();
    }
}

Task<> CallMedia::join(QString channelName, CallType callType, CallGrant grant, bool publishMicrophone)
{
    const bool video = callType == CallType::video;
    if (video)
        engine()->enableVideo();
    co_await engine()->joinChannel(channelName,
                                   {.autoSubscribeAudio = true,
                                    .autoSubscribeVideo = video,
                                    .publishMicrophoneTrack = publishMicrophone,
                                    .publishCameraTrack = video,
                                    .rtcUserId = grant.rtcUserId,
                                    .privateMapKey = grant.privateMapKey},
                                   grant.credential);
}

Task<> CallMedia::teardown()
{
    // A teardown that runs already is shared, whatever it drains.
    return session_.teardown([this] { return routeWrites_.invalidateAndDrain(); });
}

void CallMedia::abandon()
{
    abandoned_ = true;
    routeWrites_.invalidate();
    session_.abandon();
}

} // namespace jorvex
