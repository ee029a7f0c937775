/*
 * Answers a request at the server's root with a JSON document whose version and build number are
 * both cut from one setting.
 */
#include "tools/devserver/Routes.h"

namespace jorvex::devserver {
namespace {

/// The product web site's manifest. It announces the setting "app_version_windows", such as "2.3.0+45".
Response manifest(Request& request)
{
    // "2.3.0+45" gives version "2.3.0" and build 45, "2.3.0" alone gives build 0, and an empty
    // setting gives "1.0.0" with build 0.
    const auto announced = request.backend.settings().value("app_version_windows").toString();
    const QJsonObject windows{{"exe", "jorvex.exe"},
                              {"version", announced.isEmpty() ? "1.0.0" : announced.section('+', 0, 0)},
                              {"build_number", announced.section('+', 1).toInt()}};
    const QJsonObject document{{"application_id", "com.jvx.jorvex"}, {"windows", windows}};
    return Response::raw(200, QJsonDocument(document).toJson(), "application/json");
}

} // namespace

void addReleaseEndpoints(Routes& routes)
{
    routes.getAtRoot("/release-manifest.json", manifest, Access::anyone);
}

} // namespace jorvex::devserver
