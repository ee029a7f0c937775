#pragma once

#include "core/async/Task.h"

namespace jorvex::ImageCompressUtil {

/// The path of a smaller JPEG copy in the temporary folder, for a still picture of 1 MiB or more. It never
/// fails: in every other case it yields the given path.
Task<QString> compressImage(QString path);

} // namespace jorvex::ImageCompressUtil
