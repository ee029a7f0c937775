#include "host/window/HostPlugins.h"

#include <QtGlobal>

namespace jorvex::host {
namespace {

/// The system's own framework serves players and recorder: Qt's FFmpeg plug-in crashes on a machine
/// without an audio device.
void registerMediaBackend()
{
#ifdef Q_OS_WIN
    constexpr char backend[] = "windows";
#else
    constexpr char backend[] = "gstreamer";
#endif
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", backend);
}

} // namespace

void registerHostPlugins()
{
    registerMediaBackend();
}

} // namespace jorvex::host
