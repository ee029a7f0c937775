/*
 * Keeps a show_preview switch for each user and lets its owner read or change it; a change is
 * answered with the value as then stored.
 */
#include "tools/devserver/Routes.h"

namespace jorvex::devserver {
namespace {

struct PushSettings {
    static constexpr auto section = "pushSettings";

    /// By user.
    QMap<QString, bool> showPreview;
    STORED_FIELDS(showPreview)
};

Response readSettings(Request& request)
{
    // A user who has never set it gets true.
    return QJsonObject{
        {"show_preview", request.backend.state<PushSettings>().showPreview.value(request.userId(), true)}};
}

Response writeSettings(Request& request)
{
    // A missing key is refused, since there would be no value to store.
    require(request.has("show_preview"));
    request.backend.state<PushSettings>().showPreview[request.userId()] = request.flag("show_preview");
    return readSettings(request);
}

} // namespace

void addPushEndpoints(Routes& routes)
{
    routes.get("/user/push-settings", readSettings);
    routes.put("/user/push-settings", writeSettings);
}

} // namespace jorvex::devserver
