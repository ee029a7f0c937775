#pragma once

#include "core/async/Clock.h"
#include "core/services/session/AuthService.h"

namespace jorvex {

/// Connects the services that must not depend on each other: it gives the offline queue its sender and its
/// triggers, obeys a forced logout and a demand for a phone number, tells the user that the disk is full,
/// and wipes what a session leaves behind.
/// Start-up creates it once.
class SessionWiring : public QObject {
    Q_OBJECT

public:
    explicit SessionWiring(AuthService& auth);

private:
    void bindOfflineMessageQueue();
    void setupForceLogoutHandler();
    void bindPhoneRequiredRedirect();
    void bindDiskFullNotice();
    void tellDiskFull();
    void cleanUp(SessionEnd reason);

    AuthService& auth_;
    Timer queueStart_;
    QDateTime lastToldDiskFull_;
};

extern const Provider<SessionWiring> sessionWiringProvider;

} // namespace jorvex
