#pragma once

#include "core/async/Task.h"

// Choosing and cutting a picture before it leaves the device. Each yields something empty when the user
// cancels.
namespace jorvex {

/// Asks for a photo and yields the path of a JPEG copy whose sides are at most `maxDimension`. Throws
/// std::runtime_error when no dialog can be shown or the file is no picture.
Task<QString> pickAvatarPhoto(int maxDimension = 1200);

/// Yields the path of a temporary file that holds the chosen square. The picture is `imageBytes` if there
/// are any, else the file.
Task<QString> showAvatarCropDialog(QString path, QString title, QByteArray imageBytes = {});
/// Yields the chosen 16:9 part as a PNG.
Task<QByteArray> cropTimelineCover(QByteArray bytes, QString title);
/// Yields any chosen rectangle as a PNG.
Task<QByteArray> cropAttachment(QByteArray imageData, QString title, QString confirmLabel);

/// Writes a new temporary file and yields its path; fails with a MediaError. The name ends in ".jpg"
/// whatever the bytes are, and the upload goes by the bytes.
Task<QString> saveCroppedFile(QByteArray bytes);

} // namespace jorvex
