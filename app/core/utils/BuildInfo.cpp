/*
 * Supplies the version and the service origins and hosts from build settings; the origins and
 * hosts pass through one helper that lets the environment override them at each call.
 */
#include "core/utils/BuildInfo.h"

#include "core/utils/BuildSettings.h"

namespace jorvex::buildInfo {
namespace {

QString origin(const char* variable, const char* builtIn)
{
    // An unset variable and one of mere spaces both come out empty here, and so fall back to the
    // built-in value.
    auto value = qEnvironmentVariable(variable).trimmed();
    if (value.isEmpty())
        value = builtIn;
    // Callers append paths that begin with a slash, so all trailing ones go: "host//" becomes
    // "host".
    while (value.endsWith('/'))
        value.chop(1);
    return value;
}

} // namespace

QString version()
{
    return JORVEX_VERSION;
}

QString buildNumber()
{
    return JORVEX_BUILD_NUMBER;
}

QString apiOrigin()
{
    return origin("JORVEX_API_ORIGIN", JORVEX_API_ORIGIN);
}

QString siteOrigin()
{
    return origin("JORVEX_SITE_ORIGIN", JORVEX_SITE_ORIGIN);
}

QString mapOrigin()
{
    return origin("JORVEX_MAP_ORIGIN", JORVEX_MAP_ORIGIN);
}

QString mediaDeliveryHost()
{
    return origin("JORVEX_MEDIA_HOST", JORVEX_MEDIA_HOST);
}

QString distributionHost()
{
    return origin("JORVEX_DISTRIBUTION_HOST", JORVEX_DISTRIBUTION_HOST);
}

QString translatorHost()
{
    return origin("JORVEX_TRANSLATOR_HOST", JORVEX_TRANSLATOR_HOST);
}

} // namespace jorvex::buildInfo
