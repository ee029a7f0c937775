/*
 * Owns the current media session and replaces it whenever the REST client's identity changes, so
 * work begun for one identity ends with it. The start-up function removes leftover temporary files
 * and then connects settings, the disk cache and the avatar signals to the media layer.
 */
#include "core/services/media/MediaService.h"

#include "core/network/ApiClient.h"
#include "core/services/media/images/ImageFileCache.h"
#include "core/services/session/AuthService.h"
#include "core/services/session/SystemSettingsService.h"
#include "core/services/storage/MediaDiskCache.h"
#include "core/utils/Directories.h"

namespace jorvex {
namespace {

/// Clips and private copies that a crash left behind: those saved, dragged out to the desktop or made into
/// emoji, and the copies and covers that were made for uploads.
void sweepTemporaryMedia()
{
    const QStringList patterns{"private-playback-*", "private-save-*",   "jorvex-image-*", "jorvex-video-*",
                               "jorvex-emoji-*",     "compressed_*.jpg", "video_*.jpg"};
    for (const auto& entry : QDir(appTempDirectory()).entryInfoList(patterns)) {
        if (entry.isDir())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

} // namespace

// The first session is made here even if nobody is signed in, so session() is never null.
MediaService::MediaService(ApiClient& client, HttpTransport& network)
    : client_(client), network_(network), delivery_(network)
{
    rotate();
    connect(&client, &ApiClient::identityChanged, this, &MediaService::rotate);
}

// Others may still hold the session, which refers to delivery_. Closing it first makes its later
// calls fail at check() instead of reaching a destroyed member.
MediaService::~MediaService()
{
    session_->close();
}

void MediaService::rotate()
{
    // The new session is in place before the old one closes, so a clean-up that asks for the
    // current session gets the new one. Listeners hear of the change after both steps.
    const auto ending = std::exchange(session_, std::make_shared<MediaSession>(client_, network_, delivery_));
    if (ending)
        ending->close();
    emit sessionChanged();
}

const Provider<MediaService> mediaServiceProvider{
    Lifetime::process,
    [] { return std::make_unique<MediaService>(apiClientProvider(), httpTransportProvider()); }};

void startMediaServices()
{
    sweepTemporaryMedia();

    auto& media = mediaServiceProvider();
    QObject::connect(&systemSettingsServiceProvider(), &SystemSettingsService::documentReceived,
                     &media.delivery(), &MediaDelivery::configure);
    QObject::connect(&mediaDiskCacheProvider(), &MediaDiskCache::cleared, &media, [&media] {
        // attached() throws on a session that is not live, and such a session has no pictures to
        // show anyway.
        if (media.session()->isLive())
            media.session()->attached<DecodedImages>().clear();
    });

    auto& avatars = avatarCacheProvider();
    auto& auth = authServiceProvider();
    QObject::connect(&auth, &AuthService::avatarWanted, &avatars,
                     [&avatars](const QString& url) { avatars.prefetchUrls({url}); });
    QObject::connect(&auth, &AuthService::avatarReplaced, &avatars,
                     [&avatars](const QString& url) { avatars.removeFile(ApiConfig::getMediaUrl(url)); });
}

} // namespace jorvex
