#pragma once

#include "core/async/Clock.h"
#include "core/async/Coordination.h"
#include "core/services/media/MediaError.h"

namespace jorvex {

inline constexpr qint64 largestVideoCover = 4 * MiB;

/// A JPEG cover for a local video; empty when there is none.
Task<QByteArray> desktopVideoCover(QString path, CancelToken cancel);

using FrameGrabber = std::function<Task<QByteArray>(Duration position)>;

/// Tries a few points in time, for 4 seconds at most, and yields the first frame that shows a picture.
Task<QByteArray> sampleVideoCover(CancelToken cancel, FrameGrabber grabFrame);

/// Whether the bytes are a picture of which more than a hundredth is not near-black.
Task<bool> videoCoverHasPicture(QByteArray bytes);

} // namespace jorvex
