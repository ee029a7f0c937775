#pragma once

#include <QObject>

namespace jorvex {

/// The video views that are on screen, by the number that a view was given when it appeared; the engine
/// paints a stream into the view whose number it is bound to. Each surface is a QVideoSink.
class VideoSurfaces {
public:
    static int add(QObject* sink);
    static void remove(int viewId);
    /// None when the view has gone.
    static QObject* find(int viewId);
};

} // namespace jorvex
