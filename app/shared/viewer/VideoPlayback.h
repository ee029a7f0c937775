#pragma once

#include "shared/media/VideoSource.h"

namespace jorvex {

/// Gets one video to play. A private one that does not open, breaks or stalls is opened again without caches
/// and then, if it is small, downloaded whole, each time at the position it had reached.
class VideoPlayback : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    /// A later source is taken to be the same video, as when the user's own has been uploaded.
    Q_PROPERTY(QVariant source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(double fileSize MEMBER fileSize_ NOTIFY sourceChanged)
    Q_PROPERTY(bool cacheable MEMBER cacheable_ NOTIFY sourceChanged)
    /// What the player opens; empty between attempts.
    Q_PROPERTY(QUrl url READ url NOTIFY changed)
    Q_PROPERTY(bool ready READ isReady NOTIFY changed)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY changed)
    Q_PROPERTY(bool downloading READ isDownloading NOTIFY changed)
    Q_PROPERTY(qint64 resumeAt READ resumeAt NOTIFY changed)
    Q_PROPERTY(bool saving MEMBER saving_ NOTIFY saveChanged)
    Q_PROPERTY(bool saved MEMBER saved_ NOTIFY saveChanged)

public:
    explicit VideoPlayback(QObject* parent = nullptr);

    QVariant source() const { return QVariant::fromValue(reference_); }
    void setSource(const QVariant& source);
    QUrl url() const { return video_.url(); }
    bool isReady() const { return ready_; }
    bool hasFailed() const { return failed_; }
    bool isDownloading() const { return attempt_ == Attempt::download && !ready_ && !failed_; }
    qint64 resumeAt() const { return resumeAt_; }

    // What the player reports.
    /// Tells whether it should start by itself.
    Q_INVOKABLE bool opened();
    Q_INVOKABLE void progressed(bool watched, qint64 positionMs, qint64 durationMs);
    Q_INVOKABLE void fail();

    Q_INVOKABLE void retry() { restart(Attempt::usual); }
    Q_INVOKABLE void save() { saveVideo(); }

    void classBegin() override {}
    void componentComplete() override { retry(); }

signals:
    void sourceChanged();
    void changed();
    void saveChanged();

private:
    enum class Attempt { usual, plain, download };

    void restart(Attempt attempt);
    void open(Attempt attempt);
    std::optional<Attempt> nextAttempt() const;
    void followSource();
    bool isSmall() const { return fileSize_ > 0 && fileSize_ <= clipSizeLimit; }
    Task<> saveVideo();

    const MediaSessionRef session_ = MediaSession::current();
    MediaReference reference_;
    double fileSize_ = 0;
    bool cacheable_ = true;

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
