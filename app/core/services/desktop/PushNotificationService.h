#pragma once

#include "core/state/Container.h"

namespace jorvex {

/// The session's standing with the push service. A desktop hears of everything over its socket and has no
/// device token to upload or to withdraw, so all there is to keep is which session a registration is for.
class PushNotificationService {
public:
    PushNotificationService();

    void registerDevice();
    void clearToken();

    /// Grows with every clearToken.
    int sessionGeneration() const { return sessionGeneration_; }

private:
    int sessionGeneration_ = 0;
};

extern const Provider<PushNotificationService> pushNotificationServiceProvider;

struct PushSession {
    QString userId;
    int generation = 0;

    bool operator==(const PushSession&) const = default;
};

/// Whether a registration that was put off still belongs to the present session.
bool deferredPushRegistrationSessionMatches(const PushSession& scheduled, const PushSession& current,
                                            bool authenticated);

} // namespace jorvex
