#pragma once

#include "core/async/Coordination.h"
#include "core/services/media/MediaReference.h"
#include "core/services/media/images/ImageDecoding.h"
#include "domain/chat/messages/CountdownClock.h"
#include "domain/chat/models/GifTimeline.h"
#include "shared/media/ImageSurface.h"
#include "shared/views/layout/Sight.h"

namespace jorvex {

/// Shows the frame that a GIF would be at had it started at `startedAt` on the server's clock, so that all
/// who look at it see the same. It rests while nobody can see it, and catches up afterwards.
class SyncedGif : public ImageSurface {
    Q_OBJECT
    QML_ELEMENT
    /// As the `source` of a Picture.
    Q_PROPERTY(QVariant source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool cache MEMBER cache_ NOTIFY sourceChanged)
    Q_PROPERTY(bool fullScreen MEMBER fullScreen_ NOTIFY sourceChanged)
    Q_PROPERTY(QDateTime startedAt MEMBER startedAt_ NOTIFY timingChanged)
    /// Stays on its last frame instead of looping.
    Q_PROPERTY(bool playOnce MEMBER playOnce_ NOTIFY timingChanged)
    Q_PROPERTY(bool running MEMBER running_ NOTIFY timingChanged)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY statusChanged)
    Q_PROPERTY(bool ended READ hasEnded NOTIFY statusChanged)

public:
    explicit SyncedGif(QQuickItem* parent = nullptr);

    QVariant source() const { return QVariant::fromValue(source_); }
    void setSource(const QVariant& source);
    bool hasFailed() const { return failed_; }
    bool hasEnded() const { return ended_; }

    Q_INVOKABLE void retry() { reset(false); }

signals:
    void sourceChanged();
    void timingChanged();
    void statusChanged();

private:
    struct Reel {
        GifTimeline timeline;
        std::shared_ptr<ImageDecoder> decoder;
        int frame = -1;
    };

    bool isActive() const;
    GifTimeline::Position position() const;
    void reset(bool failed);
    void schedule(Duration wait = 0ms);
    Task<> advance();
    Task<Reel> load();

    MediaReference source_;
    bool cache_ = true;
    bool fullScreen_ = false;
    QDateTime startedAt_;
    bool playOnce_ = false;
    bool running_ = true;

    Lease<CountdownClock> clock_ = countdownClockProvider();
    std::optional<Reel> reel_;
    Generation reels_;
    Timer nextFrame_;
    bool busy_ = false;
    bool failed_ = false;
    bool ended_ = false;
    Sight sight_{this};
};

} // namespace jorvex
