#pragma once

#include "core/services/media/MediaDelivery.h"

namespace jorvex {

/// Keeps one media session per identity of the REST client.
class MediaService : public QObject {
    Q_OBJECT

public:
    MediaService(ApiClient& client, HttpTransport& network);
    ~MediaService() override;

    const MediaSessionRef& session() const { return session_; }
    MediaDelivery& delivery() { return delivery_; }

signals:
    /// The old session has ended and the new one is current.
    void sessionChanged();

private:
    void rotate();

    ApiClient& client_;
    HttpTransport& network_;
    MediaDelivery delivery_;
    MediaSessionRef session_;
};

extern const Provider<MediaService> mediaServiceProvider;

/// Called once at start-up, before the session is loaded: lets the media layer follow the server settings
/// and the user's avatar, and sweeps away the temporary media that an earlier run left behind.
void startMediaServices();

} // namespace jorvex
