#pragma once

#include "core/services/media/video/MediaVideo.h"
#include "core/services/media/video/VideoProgressWatch.h"

#include <QQmlEngine>
#include <QQmlParserStatus>

namespace jorvex {

/// Turns a media reference into an address for a player, which never sees the token. It knows no player
/// itself, so the multimedia libraries are loaded only by the view that plays:
///
///     VideoSource { id: video; source: message.mediaUrl }
///     MediaPlayer { source: video.url; onErrorOccurred: video.fail() }
class VideoSource : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    /// A MediaReference, or a path or address from the server.
    Q_PROPERTY(QVariant source MEMBER source_ NOTIFY requestChanged)
    /// See VideoOptions.
    Q_PROPERTY(bool local MEMBER local_ NOTIFY requestChanged)
    Q_PROPERTY(bool bufferShortClip MEMBER bufferShortClip_ NOTIFY requestChanged)
    Q_PROPERTY(bool cache MEMBER cache_ NOTIFY requestChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    /// Empty unless the status is Ready.
    Q_PROPERTY(QUrl url READ url NOTIFY statusChanged)
    /// From 0 to 1 while the video is downloaded.
    Q_PROPERTY(qreal progress READ progress NOTIFY progressChanged)

public:
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit VideoSource(QObject* parent = nullptr);
    ~VideoSource() override { loading_.cancel(); }

    Status status() const { return status_; }
    QUrl url() const { return video_ ? video_->url() : QUrl(); }
    qreal progress() const { return progress_; }

    /// Sets the source and all three options at once, and loads it even if nothing differs.
    void request(const MediaReference& source, const VideoOptions& options = {});
    Q_INVOKABLE void reload();
    /// The player cannot play the address.
    Q_INVOKABLE void fail();
    /// Call on every change of the player; `active` is playing or buffering.
    Q_INVOKABLE void track(bool active, qint64 positionMs, qint64 durationMs);

    void classBegin() override {}
    void componentComplete() override { reload(); }

signals:
    void requestChanged();
    void statusChanged();
    void progressChanged();
    /// An active player has not moved for 12 seconds.
    void stalled();

private:
    Task<> load(CancelToken cancel);
    void publish(Status status, MediaVideoPtr video = {});
    void setProgress(qreal progress);

    QVariant source_;
    bool local_ = false;
    bool bufferShortClip_ = false;
    bool cache_ = true;

    Status status_ = Null;
    qreal progress_ = 0;
    CancelToken loading_;
    MediaVideoPtr video_;
    VideoProgressWatch watch_;
};

} // namespace jorvex
