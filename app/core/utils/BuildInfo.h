#pragma once

#include <QString>

/// What was fixed when the program was built. The environment variable of the same name as a build setting
/// (JORVEX_API_ORIGIN, JORVEX_SITE_ORIGIN) overrides it.
namespace jorvex::buildInfo {

QString version();
QString buildNumber();
/// Scheme, host and optional port of the back-end service, without a trailing slash.
QString apiOrigin();
/// The same for the product web site.
QString siteOrigin();

} // namespace jorvex::buildInfo
