#pragma once

#include <QImage>
#include <QObject>

#include <functional>

// The entry of data/frames.so, which reads video frames for a module that links no multimedia library.
namespace jorvex {

/// Turns one frame into an image, on any thread.
using FrameConversion = std::function<QImage()>;

/// Hands every frame of a QVideoSink to `take`, on the thread of `context`, until the connection is cut.
using FollowFrames = void(QObject& sink, QObject& context, const std::function<void(FrameConversion)>& take,
                          QMetaObject::Connection& connection);

inline constexpr char followFramesName[] = "jorvexFollowFrames";

} // namespace jorvex
