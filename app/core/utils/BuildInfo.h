#pragma once

#include <QString>

/// What was fixed when the program was built. The environment variable of the same name as a build setting
/// (JORVEX_API_ORIGIN, JORVEX_SITE_ORIGIN, JORVEX_MEDIA_HOST, JORVEX_DISTRIBUTION_HOST,
/// JORVEX_MAP_ORIGIN, JORVEX_TRANSLATOR_HOST) overrides it.
namespace jorvex::buildInfo {

QString version();
QString buildNumber();
/// Scheme, host and optional port of the back-end service, without a trailing slash.
QString apiOrigin();
/// The same for the product web site.
QString siteOrigin();
/// The same for the service that draws and shows maps.
QString mapOrigin();
/// The two hosts beside the back end that media may be fetched from by a signed address.
QString mediaDeliveryHost();
QString distributionHost();
/// The web translator that the screenshot editor opens.
QString translatorHost();

} // namespace jorvex::buildInfo
