#pragma once

#include "core/async/Task.h"

#include <stdexcept>

namespace jorvex {

/// Why the host gave no picture.
class CaptureError : public std::runtime_error {
public:
    explicit CaptureError(const QString& code) : std::runtime_error(code.toStdString()) {}

    /// "busy", "argument", "capture_failed" or "encode_failed"; empty when the host cannot capture at all.
    QString code() const { return what(); }
};

namespace WindowsCapture {

/// Whether the main window hides while the user picks a region.
bool hideWindow();
/// Throws std::runtime_error, and keeps the old value, when the preference cannot be saved.
void setHideWindow(bool hide);

} // namespace WindowsCapture

/// Runs the region picker and yields the region as a PNG; empty when the user cancels. Throws CaptureError.
Task<QByteArray> captureDesktopRegion();

/// Sends a PNG to another chat and tells whether it was sent.
using ScreenshotForward = std::function<Task<bool>(QByteArray png)>;

/// Opens the editor and yields the PNG for the composer; empty when the editor closes in any other way.
Task<QByteArray> editScreenshot(QByteArray png, ScreenshotForward forward);

} // namespace jorvex
