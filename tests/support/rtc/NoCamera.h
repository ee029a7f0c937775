#pragma once

#include <QCameraDevice>
#include <QDir>
#include <QMediaDevices>

namespace jorvex {

/// Leaves the client no camera, as on a machine without one: none is named, and none is found unless the
/// machine lists one of its own, which "none" then keeps out.
inline void nameNoCamera()
{
    const bool listed = !QMediaDevices::videoInputs().isEmpty() ||
                        !QDir("/dev").entryList({"video*"}, QDir::System).isEmpty();
    qputenv("JORVEX_CAMERA", listed ? "none" : "");
}

} // namespace jorvex
