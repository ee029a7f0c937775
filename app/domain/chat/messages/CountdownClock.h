#pragma once

#include "core/state/Family.h"

namespace jorvex {

class AppLifecycle;
class WebSocketService;

/// The server's time for countdown cards and synchronised GIFs. While it is leased it asks for a new sample
/// whenever the last one may have gone stale.
class CountdownClock : public QObject {
    Q_OBJECT

public:
    CountdownClock(WebSocketService& socket, AppLifecycle& lifecycle);

    QDateTime now() const;

signals:
    /// The clock was corrected.
    void changed();

private:
    void probe();

    WebSocketService& socket_;
};

Lease<CountdownClock> countdownClockProvider();

} // namespace jorvex
