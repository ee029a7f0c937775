#pragma once

#include "core/async/Task.h"
#include "core/services/media/MediaReference.h"

// Pictures on the system clipboard. Failures are thrown: a MediaError for the picture, else a
// std::runtime_error.
namespace jorvex {

/// "gif", "jpg", "webp" or, for anything else, "png".
QString clipboardImageExtension(QByteArrayView bytes);

/// The picture on the clipboard; empty when it holds none.
Task<QByteArray> readDesktopImage();

/// Puts a picture on the clipboard, unless `stillWanted` has turned false by the time it is ready.
Task<> copyDesktopImage(MediaReference source, std::function<bool()> stillWanted = {},
                        bool preferCache = false);

/// Waits for a copy that is under way, so that a paste right after it finds the new picture. False when that
/// copy failed.
Task<bool> imageCopySettled();

} // namespace jorvex
