#pragma once

#include "core/async/Clock.h"
#include "core/async/Task.h"
#include "core/services/session/AuthService.h"

#include <deque>

namespace jorvex {

/// Connects the services that must not depend on each other: it gives the offline queue its sender and its
/// triggers, obeys a forced logout and a demand for a phone number, tells the user that the disk is full,
/// and wipes what a session leaves behind, also when another process on the profile signs it out.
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
    void bindSignOutWipe();
    void endOneSignOut();
    /// A sign-out in another process on this profile, which cannot reach the store that this one holds.
    void finishWipeAskedElsewhere(const QString& account);

    AuthService& auth_;
    Timer queueStart_;
    QDateTime lastToldDiskFull_;
    /// The sign-outs under way, oldest first, which the application's end waits for.
    std::deque<Completer<>> signOuts_;
};

extern const Provider<SessionWiring> sessionWiringProvider;

} // namespace jorvex
