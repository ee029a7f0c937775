#pragma once

#include "core/async/Task.h"
#include "core/services/media/upload/UploadBody.h"

namespace jorvex {

/// An MP4 file in fast-start order: an index that follows the media data is sent before it, so that the
/// receiver can play while it downloads. A file of any other layout is sent as it is. It never fails.
Task<UploadBody> mp4UploadStream(QString path, qint64 fileLength);

} // namespace jorvex
