#pragma once

#include "core/async/Task.h"
#include "core/services/media/MediaReference.h"

// Pictures and videos as files of the user's. Failures are thrown as a MediaError and leave the target as it
// was.
namespace jorvex {

/// The extension under which a picture or a video is stored.
QString desktopMediaExtension(const MediaReference& source, bool isVideo);

/// Copies off the UI thread, and does nothing when both paths are the same file.
Task<> copyFile(QString source, QString target);
Task<> copyDesktopMedia(MediaReference source, QString target);

/// Asks where to save and saves; false when the user cancels.
Task<bool> saveDesktopMedia(MediaReference source, bool isVideo);

/// What a failed save tells the user: that the disk is full when that is why, otherwise `otherwise`.
QString saveFailureText(const std::exception& failure, const QString& otherwise);

} // namespace jorvex
