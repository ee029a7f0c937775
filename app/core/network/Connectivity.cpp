/*
 * Turns the system's reachability reports into one online flag and a signal for each report,
 * unless the configured service runs on this machine.
 */
#include "core/network/Connectivity.h"

#include "core/network/ApiConfig.h"

#include <QHostAddress>
#include <QNetworkInformation>

namespace jorvex {

const Provider<Connectivity> connectivityProvider{Lifetime::process, [] {
                                                      auto connectivity = std::make_unique<Connectivity>();
                                                      // A service on this machine is reachable whatever the
                                                      // network does.
                                                      const auto host = QUrl(ApiConfig::origin()).host();
                                                      if (host != "localhost" &&
                                                          !QHostAddress(host).isLoopback())
                                                          connectivity->followSystem();
                                                      return connectivity;
                                                  }};

void Connectivity::followSystem()
{
    // Without a backend nothing is connected, and online_ keeps its initial true.
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    const auto* system = QNetworkInformation::instance();
    const auto report = [this, system] {
        // Only Disconnected counts as offline; Unknown, Local and Site count as online.
        setOnline(system->reachability() != QNetworkInformation::Reachability::Disconnected);
    };
    connect(system, &QNetworkInformation::reachabilityChanged, this, report);
    // A move from Wi-Fi to cellular can leave the reachability as it was, yet through this
    // connection it still emits changed(true).
    connect(system, &QNetworkInformation::transportMediumChanged, this, report);
    // The signals tell of later changes only, so the present state is read once here.
    report();
}

void Connectivity::setOnline(bool online)
{
    online_ = online;
    emit changed(online);
}

} // namespace jorvex
