#pragma once

#include "core/async/Task.h"
#include "shared/media/ImageSurface.h"
#include "shared/viewer/frames/FrameAccess.h"

namespace jorvex {

/// Draws the frames of a video sink on the software renderer, where VideoOutput draws nothing.
class VideoFrames : public ImageSurface {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* sink READ sink WRITE setSink NOTIFY sinkChanged)

public:
    explicit VideoFrames(QQuickItem* parent = nullptr);

    QObject* sink() const { return sink_; }
    void setSink(QObject* sink);

signals:
    void sinkChanged();

private:
    Task<> showLatest();

    QPointer<QObject> sink_;
    QMetaObject::Connection frames_;
    /// A frame that comes while another is being converted replaces the one that waits.
    FrameConversion waiting_;
    bool converting_ = false;
};

} // namespace jorvex
