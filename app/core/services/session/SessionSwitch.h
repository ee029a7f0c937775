#pragma once

#include "core/async/Coordination.h"
#include "core/services/session/AuthState.h"

#include <QObject>

namespace jorvex {

class ApiClient;
class AuthService;
class TokenStorage;

enum class SessionEnd {
    /// Everything that the account left on this device is to be wiped.
    signedOut,
    /// The local store and the offline queue stay for their owner's return; cached media goes.
    expired,
    /// As expired, because another sign-in took the session's place.
    switched,
};

/// Who is signed in, and the one way in which that changes. Every sign-in and sign-out takes a ticket,
/// which drops the answers still on their way for the last; only the newest opens or closes the
/// container's account scope, on the next turn of the event loop, and tells the session's listeners.
class SessionSwitch : public QObject {
public:
    using Ticket = Generation::Ticket;

    SessionSwitch(AuthService& auth, ApiClient& api, TokenStorage& tokens);

    const AuthState& state() const { return state_; }

    Ticket current() const { return generation_.current(); }
    bool isCurrent(Ticket ticket) const { return generation_.isCurrent(ticket); }
    /// Makes every earlier ticket stale.
    Ticket next() { return generation_.next(); }
    /// A new ticket, with the state loading.
    Ticket startSignIn();
    /// Also for the last step of a sign-out, which it stays until end() is done with it.
    Ticket startSignOut();
    bool isSigningOut() const { return signOutTicket_ == generation_.current(); }

    // These may open or close the account scope, so they follow `co_await nextTurn()` directly.
    /// Ends any session, or else only publishes the failure.
    Task<> failSignIn(Ticket ticket, QString error);
    /// Both switch the account on the next turn, and do nothing when the sign-in or sign-out is no longer
    /// the newest by then; they tell whether they did it.
    Task<bool> begin(Ticket ticket, User user);
    Task<bool> end(Ticket ticket, SessionEnd reason, AuthState state);
    /// For a state of the same account.
    void publish(const AuthState& state);

private:
    AuthService& auth_;
    ApiClient& api_;
    TokenStorage& tokens_;
    AuthState state_;
    Generation generation_;
    std::optional<Ticket> signOutTicket_;
};

} // namespace jorvex
