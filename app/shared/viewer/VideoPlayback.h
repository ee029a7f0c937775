#pragma once

#include "shared/media/VideoSource.h"

namespace jorvex {

/// Gets one video to play. A private one that does not open, breaks or stalls is opened again without caches
/// and then, if it is small, downloaded whole, each time at the position it had reached. With patient
/// recovery it waits longer, opens a stalled video once more as it was and then downloads a private one
/// whatever its size.
class VideoPlayback : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    /// A later source is taken to be the same video, as when the user's own has been uploaded.
    Q_PROPERTY(QVariant source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(double fileSize MEMBER fileSize_ NOTIFY sourceChanged)
    Q_PROPERTY(bool cacheable MEMBER cacheable_ NOTIFY sourceChanged)
    Q_PROPERTY(Recovery recovery MEMBER recovery_ NOTIFY sourceChanged)
    /// What the player opens; empty between attempts.
    Q_PROPERTY(QUrl url READ url NOTIFY changed)
    Q_PROPERTY(bool ready READ isReady NOTIFY changed)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY changed)
    Q_PROPERTY(bool downloading READ isDownloading NOTIFY changed)
    Q_PROPERTY(qint64 resumeAt READ resumeAt NOTIFY changed)
    /// A private video streaming from the server, which bufferOffline() can download whole instead.
    Q_PROPERTY(bool bufferable READ isBufferable NOTIFY changed)
    Q_PROPERTY(bool saving MEMBER saving_ NOTIFY saveChanged)
    Q_PROPERTY(bool saved MEMBER saved_ NOTIFY saveChanged)

public:
    enum Recovery {
        /// 12 seconds to open; once more without caches; downloaded when small.
        Quick,
        /// 30 seconds for an address (90 to download), then 15 to open; a first stall opens it once more as
        /// it was; a private video is then downloaded, a public one has failed. Without an address in time,
        /// or once the media session has ended, it has failed at once.
        Patient,
    };
    Q_ENUM(Recovery)

    explicit VideoPlayback(QObject* parent = nullptr);

    QVariant source() const { return QVariant::fromValue(reference_); }
    void setSource(const QVariant& source);
    QUrl url() const { return video_.url(); }
    bool isReady() const { return ready_; }
    bool hasFailed() const { return failed_; }
    bool isDownloading() const { return attempt_ == Attempt::download && !ready_ && !failed_; }
    qint64 resumeAt() const { return resumeAt_; }
    bool isBufferable() const { return reference_.isPrivate() && attempt_ != Attempt::download; }

    // What the player reports.
    /// Tells whether it should start by itself.
    Q_INVOKABLE bool opened();
    Q_INVOKABLE void progressed(bool watched, qint64 positionMs, qint64 durationMs);
    Q_INVOKABLE void fail();

    Q_INVOKABLE void retry();
    /// Downloads the video whole and plays it from there, where it had reached.
    Q_INVOKABLE void bufferOffline();
    Q_INVOKABLE void save() { saveVideo(); }

    void classBegin() override {}
    void componentComplete() override { retry(); }

signals:
    void sourceChanged();
    void changed();
    void saveChanged();
    /// With patient recovery: the window is no longer the active one, and the video is to pause. Coming back
    /// does not start it again.
    void pauseWanted();

private:
    enum class Attempt { usual, plain, download };

    void restart(Attempt attempt);
    void open(Attempt attempt);
    std::optional<Attempt> nextAttempt() const;
    void limit(VideoSource::Status status);
    void stall();
    void followSource();
    bool isSmall() const { return fileSize_ > 0 && fileSize_ <= clipSizeLimit; }
    Task<> saveVideo();

    const MediaSessionRef session_ = MediaSession::current();
    MediaReference reference_;
    double fileSize_ = 0;
    bool cacheable_ = true;
    Recovery recovery_ = Quick;
    bool stallRetried_ = false;
    /// The attempt ran out of time before it had an address: nothing is tried after it.
    bool lastAttempt_ = false;

    VideoSource video_;
    Attempt attempt_ = Attempt::usual;
    Timer openLimit_;
    bool ready_ = false;
    bool failed_ = false;
    qint64 resumeAt_ = 0;
    bool saving_ = false;
    bool saved_ = false;
};

} // namespace jorvex
