#pragma once

#include "core/services/rtc/RtcEngine.h"
#include "core/services/rtc/VideoSurfaces.h"
#include "support/rtc/Listening.h"
#include "support/rtc/ProcessorTime.h"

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
    QString picture() const
    {
        auto frame = sink_.videoFrame();
        return pictureKind(frame.isValid() ? frame.toImage() : QImage());
    }

private:
    QVideoSink sink_;
    int view_;
    RtcEngine* bound_ = nullptr;
};

} // namespace jorvex
