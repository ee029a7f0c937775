/*
 * Derives the service's addresses from the build's origin, tells which addresses belong to it, and
 * completes stored media paths. getMediaUrl only rewrites: a foreign address comes back as it was,
 * and whether its host is one of the service's is the separate question that isMediaSource
 * answers.
 */
#include "core/network/ApiConfig.h"

#include "core/utils/BuildInfo.h"

namespace jorvex::ApiConfig {

namespace {

bool isPrivateHost(const QString& host)
{
    if (host.startsWith("192.168.") || host.startsWith("10."))
        return true;
    const auto parts = host.split('.');
    return parts.size() == 4 && parts[0] == "172" && parts[1].toInt() >= 16 && parts[1].toInt() <= 31;
}

/// The back end records some addresses as it sees itself, behind its proxy.
bool namesTheService(const QUrl& url)
{
    const auto host = url.host();
    return host == QUrl(origin()).host() || host == "localhost" || host == "127.0.0.1" ||
           (url.path().startsWith("/uploads/") && isPrivateHost(host));
}

QString onOrigin(const QString& path)
{
    return origin() + (path.startsWith('/') ? path : '/' + path);
}

int portOf(const QUrl& url)
{
    // A missing port counts as the scheme's default, so under https a bare host equals the same
    // host with :443.
    return url.port(url.scheme() == "https" ? 443 : 80);
}

} // namespace

QString origin()
{
    return buildInfo::apiOrigin();
}

QString baseUrl()
{
    return origin() + "/api/v1";
}

bool isOnOrigin(const QUrl& url)
{
    const QUrl service(origin());
    return url.scheme() == service.scheme() && url.host() == service.host() && portOf(url) == portOf(service);
}

bool isMediaSource(const QUrl& url)
{
    if (isOnOrigin(url))
        return true;
    if (url.scheme() != "https" || !url.userInfo().isEmpty())
        return false;
    // The authority includes an explicit port, so a host with one matches only if the configured
    // value has it too.
    const auto authority = url.authority().toLower();
    const auto mapAuthority = QUrl(buildInfo::mapOrigin()).authority().toLower();
    return authority == buildInfo::mediaDeliveryHost().toLower() ||
           authority == buildInfo::distributionHost().toLower() || authority == mapAuthority;
}

QString getMediaUrl(const QString& path)
{
    const auto text = path.trimmed().replace('\\', '/');
    if (text.isEmpty() || text.toLower() == "null" || text.toLower() == "undefined")
        return {};
    // Must come before the next test, which would take the host for a path on the origin.
    if (text.startsWith("//"))
        return "https:" + text;
    if (!text.startsWith("http://") && !text.startsWith("https://"))
        return onOrigin(text);

    const QUrl url(text);
    if (!url.isValid() || url.host().isEmpty() || !namesTheService(url))
        return text;
    // Scheme, host and port give way to the origin's; path and query stay encoded, so a %2F or %23
    // keeps its meaning.
    const auto query = url.query(QUrl::FullyEncoded);
    return onOrigin(url.path(QUrl::FullyEncoded)) + (query.isEmpty() ? query : '?' + query);
}

} // namespace jorvex::ApiConfig
