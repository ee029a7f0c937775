#include "tools/devserver/MediaRooms.h"
#include "tools/devserver/Routes.h"

namespace jorvex::devserver {
namespace {

/// The App ID that the client's engine is started with. The client's own engine goes through the media
/// server named beside it.
constexpr auto mediaAppId = "jorvex-media";

/// Calls are enabled while a media server answers; the reply then says how to reach it.
Response rtcConfig(Request& request)
{
    const auto& rooms = request.backend.state<MediaRooms>();
    auto config = rooms.clientConfig(request.userId());
    config["enabled"] = rooms.available();
    if (rooms.available())
        config["sdk_app_id"] = mediaAppId;
    return config;
}

} // namespace

void addRtcEndpoints(Routes& routes)
{
    routes.get("/rtc/config", rtcConfig);
}

} // namespace jorvex::devserver
