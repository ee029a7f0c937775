#pragma once

#include "core/services/rtc/RtcEngine.h"
#include "core/services/rtc/VideoSurfaces.h"
#include "support/rtc/Listening.h"
#include "support/rtc/ProcessorTime.h"

#include <QElapsedTimer>
#include <QVideoFrame>
#include <QVideoSink>

namespace jorvex {

/// Shows what the engine decodes of one remote participant once there is an engine.
class RemoteWatch {
public:
    RemoteWatch() : view_(VideoSurfaces::add(&sink_)) {}
    ~RemoteWatch() { VideoSurfaces::remove(view_); }
    RemoteWatch(const RemoteWatch&) = delete;
    RemoteWatch& operator=(const RemoteWatch&) = delete;

    /// Binds the view to that participant on the engine that runs now, once for each engine.
    void follow(const QString& uid)
    {
        auto* engine = RtcEngine::ownership().owner();
        if (engine && engine != bound_ && engine->hasBackend()) {
            engine->bindRemoteView(uid, view_);
            bound_ = engine;
        }
    }
    /// Which picture arrives, looked at anew four times a second at most: callers ask at every turn of their
    /// loop, and turning a frame into an image costs what a client would not, in processes whose processor
    /// time the benchmark counts.
    QString picture() const
    {
        if (!looked_.isValid() || looked_.hasExpired(250)) {
            looked_.start();
            auto frame = sink_.videoFrame();
            kind_ = pictureKind(frame.isValid() ? frame.toImage() : QImage());
        }
        return kind_;
    }

private:
    mutable QElapsedTimer looked_;
    mutable QString kind_;
    QVideoSink sink_;
    int view_;
    RtcEngine* bound_ = nullptr;
};

} // namespace jorvex
