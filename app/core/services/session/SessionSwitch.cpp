#include "core/services/session/SessionSwitch.h"

#include "core/async/Await.h"
#include "core/services/session/AuthService.h"
#include "core/services/session/SessionSteps.h"

namespace jorvex {

SessionSwitch::SessionSwitch(AuthService& auth, ApiClient& api, TokenStorage& tokens)
    : auth_(auth), api_(api), tokens_(tokens)
{
}

SessionSwitch::Ticket SessionSwitch::startSignIn()
{
    // The sign-out stops here, but its session must not come back should this sign-in fail.
    if (isSigningOut())
        tolerate(tokens_.clear(), "Failed to clear token storage:");
    const auto ticket = generation_.next();
    publish({AuthStatus::loading, state_.user, state_.token});
    return ticket;
}

SessionSwitch::Ticket SessionSwitch::startSignOut()
{
    signOutTicket_ = generation_.next();
    return *signOutTicket_;
}

Task<> SessionSwitch::failSignIn(Ticket ticket, QString error)
{
    const AuthState failed{.status = AuthStatus::unauthenticated, .error = error};
    if (state_.user) {
        co_await end(ticket, SessionEnd::switched, failed);
        co_return;
    }
    co_await nextTurn();
    if (!isCurrent(ticket))
        co_return;
    api_.setToken({});
    publish(failed);
}

Task<bool> SessionSwitch::begin(Ticket ticket, User user)
{
    if (!co_await appContainer().setAccount(user.uuid, [this, ticket] { return isCurrent(ticket); }))
        co_return false;
    const auto previous = std::exchange(state_, {AuthStatus::authenticated, user, api_.token()});
    emit auth_.stateChanged(AuthState(state_), previous);
    if (!user.avatar.isEmpty())
        emit auth_.avatarWanted(user.avatar);
    co_return true;
}

Task<bool> SessionSwitch::end(Ticket ticket, SessionEnd reason, AuthState state)
{
    if (!co_await appContainer().setAccount({}, [this, ticket] { return isCurrent(ticket); }))
        co_return false;
    if (signOutTicket_ == ticket)
        signOutTicket_.reset();
    const auto previous = std::exchange(state_, state);
    api_.setToken({});
    emit auth_.sessionEnded(reason);
    emit auth_.stateChanged(state, previous);
    co_return true;
}

void SessionSwitch::publish(const AuthState& state)
{
    if (const auto previous = std::exchange(state_, state); previous != state)
        emit auth_.stateChanged(state, previous);
}

} // namespace jorvex
