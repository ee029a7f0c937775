#pragma once

#include "core/async/Task.h"

#include <QSize>

// What is learned about a picture before it is sent, off the UI thread and without decoding it.
namespace jorvex {

/// The size as the picture is shown, that is, after the rotation that a camera noted in it.
Task<std::optional<QSize>> readChatImageBytesSize(const QByteArray& bytes);
Task<std::optional<QSize>> readChatImageSize(const QString& path);

/// Throws std::runtime_error when the file cannot be read.
Task<bool> isGifFile(const QString& path);

} // namespace jorvex
