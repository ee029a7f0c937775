#pragma once

#include "core/state/Container.h"

namespace jorvex {

/// The session's standing with the push service. A desktop hears of everything over its socket and has no
/// device token to upload or to withdraw, so all there is to keep is whether the session was cleared.
class PushNotificationService {
public:
    PushNotificationService();

    void registerDevice();
    void clearToken();

    bool isCleared() const { return cleared_; }
    /// Grows with every clearToken.
    int sessionGeneration() const { return sessionGeneration_; }

private:
    bool cleared_ = false;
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
