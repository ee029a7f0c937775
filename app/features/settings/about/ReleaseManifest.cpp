/*
 * Fetches the release manifest and reduces it to one version string. A failed request, unreadable
 * JSON and a manifest for something else all end as nothing, so the caller cannot tell them apart.
 */
#include "features/settings/about/ReleaseManifest.h"

#include "core/async/Await.h"
#include "core/utils/BuildInfo.h"
#include "core/utils/Json.h"

namespace jorvex {

std::optional<QString> announcedVersion(const QByteArray& manifest)
{
    // Unreadable input becomes an empty value, which then fails the tests below like any wrong
    // manifest.
    const auto json = Json::tryParse(manifest).value_or(Json());
    const auto release = json["windows"];
    const auto version = release["version"].tryString();
    const auto build = release["build_number"].tryInteger();
    // All four must hold: the application's id, the name of the program file, a version and an
    // integer build number. A release without its build number therefore counts as none.
    if (json["application_id"].tryString() != "com.jvx.jorvex" ||
        release["exe"].tryString() != "jorvex.exe" || !version || !build)
        return std::nullopt;
    return *version + '+' + QString::number(*build);
}

Task<std::optional<QString>> fetchAnnouncedVersion(const QObject*)
{
    HttpTransport transport;
    const auto result =
        co_await transport.send({.url = QUrl(buildInfo::siteOrigin() + "/release-manifest.json"),
                                 .connectTimeout = 6s,
                                 .receiveTimeout = 8s});
    // The transport goes with this frame, so none of its own may be below it.
    co_await nextTurn();
    co_return result.isOk() ? announcedVersion(result.body) : std::nullopt;
}

} // namespace jorvex
