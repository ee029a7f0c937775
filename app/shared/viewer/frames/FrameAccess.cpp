/*
 * Links a video sink's frame signal to a callback through one exported function with C linkage, so
 * that its name stays unmangled for a lookup by string.
 */
#include "shared/viewer/frames/FrameAccess.h"

#include <QVideoFrame>
#include <QVideoSink>

extern "C" Q_DECL_EXPORT jorvex::FollowFrames jorvexFollowFrames;

void jorvexFollowFrames(QObject& sink, QObject& context,
                        const std::function<void(jorvex::FrameConversion)>& take,
                        QMetaObject::Connection& connection)
{
    // Each conversion holds its own QVideoFrame, so the cost of toImage() falls only when the
    // receiver calls it.
    connection = QObject::connect(qobject_cast<QVideoSink*>(&sink), &QVideoSink::videoFrameChanged, &context,
                                  [take](const QVideoFrame& frame) {
                                      // A player that has ended sends an empty frame; its last one stays.
                                      if (frame.isValid())
                                          take([frame] { return frame.toImage(); });
                                  });
}
