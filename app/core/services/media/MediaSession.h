#pragma once

#include "core/services/media/MediaTransport.h"

#include <map>
#include <typeindex>

namespace jorvex {

class ApiClient;
class MediaDelivery;
class MediaSession;

/// Whoever works for a session holds it by this; an ended session stays valid and refuses all work.
using MediaSessionRef = std::shared_ptr<MediaSession>;

/// Everything that is fetched, cached or played for one signed-in identity. It ends when the REST client's
/// token is replaced or cleared, though not on a silent refresh, and takes its requests and caches along.
class MediaSession : public QObject, public std::enable_shared_from_this<MediaSession> {
    Q_OBJECT

public:
    /// The session of the present identity; while nobody is signed in it fails check().
    static MediaSessionRef current();
    /// The same, but throws "Sign in to view media" while nobody is signed in.
    static MediaSessionRef signedIn();

    MediaSession(ApiClient& client, HttpTransport& network, MediaDelivery& delivery);

    /// 48 random hex digits, which keep the file names of sessions apart.
    const QString& id() const { return id_; }
    bool isLive() const;
    /// Throws "Media session expired" unless the session is live.
    void check() const;

    /// Sends the request with the bearer token, once more after a refresh when it is answered 401.
    Task<MediaResponsePtr> request(MediaRequest request);
    /// Sends the request without the token; it still stops when the session ends.
    Task<MediaResponsePtr> requestAnonymously(MediaRequest request);
    /// An address under which a player can stream one of the user's own uploads; empty when there is none.
    Task<QString> selfMediaStreamUrl(QString path);
    MediaDelivery& delivery() const;

    /// Runs the clean-up at the session's end, unless the owner is gone; it replaces the owner's earlier one.
    void onEnd(const QObject* owner, std::function<void()> cleanup);
    void forget(const QObject* owner);

    /// The session's one T, made on first use and destroyed at the session's end. Use it at once: the
    /// reference must not be held across a wait.
    template <class T>
    T& attached()
    {
        check();
        auto& attachment = attachments_[typeid(T)];
        if (!attachment)
            attachment = std::make_shared<T>();
        return *static_cast<T*>(attachment.get());
    }

    /// Stops the requests, runs the clean-ups and destroys the attachments.
    void close();

signals:
    void ended();

private:
    ApiClient& client_;
    HttpTransport& network_;
    MediaDelivery& delivery_;
    const QString id_;
    bool closed_ = false;
    std::map<std::type_index, std::shared_ptr<void>> attachments_;
};

} // namespace jorvex
