#pragma once

#include <QUrl>

/// The addresses of the back-end service.
namespace jorvex::ApiConfig {

/// Scheme, host and optional port, without a trailing slash.
QString origin();
/// The origin followed by "/api/v1".
QString baseUrl();
/// Whether an address has the origin's scheme, host and port. Only such an address may be sent the token.
bool isOnOrigin(const QUrl& url);

/// Whether the service issues media from the address's host: its own origin, the media delivery and the
/// distribution hosts, or the map service. No other host is ever asked for a picture, a video or a file, or
/// it would learn when and from where a message was opened.
bool isMediaSource(const QUrl& url);

/// The full address of a stored media path or address; empty when there is nothing to show.
QString getMediaUrl(const QString& path);

} // namespace jorvex::ApiConfig
