#include "host/window/HostPlugins.h"

#include <QNetworkInformation>

namespace jorvex::host {
namespace {

/// A machine may have none; the application then takes itself to be online.
void registerConnectivityMonitor()
{
    QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
}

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
    registerConnectivityMonitor();
}

} // namespace jorvex::host
