#pragma once

#include "core/services/rtc/RtcEngine.h"
#include "core/services/rtc/VideoSurfaces.h"
#include "support/rtc/Listening.h"

#include <QFile>
#include <QVideoFrame>
#include <QVideoSink>

#include <unistd.h>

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

/// The processor time that a process has used, in seconds.
inline double processorSeconds(qint64 pid)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The name in parentheses may hold spaces; the fields after it are counted from its end.
    const auto text = QString::fromLatin1(stat.readAll());
    const auto fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

} // namespace jorvex
