#include "features/call/CallHandOver.h"

#include "core/async/Await.h"
#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "core/services/desktop/DesktopNotificationService.h"
#include "core/utils/Log.h"
#include "domain/call/CallService.h"

namespace jorvex {
namespace {

constexpr auto callRoute = "/call";
constexpr auto ringingRoute = "/incoming-call";

Navigator* rootNavigator()
{
    return appRouterProvider().navigator();
}

/// The call page, or the ringing page, which gives way to the call page by itself once it is answered.
bool callPagesOnTop()
{
    const auto* navigator = rootNavigator();
    if (!navigator)
        return false;
    const auto top = navigator->topLocation();
    return top == callRoute || top == ringingRoute;
}

} // namespace

const Provider<CallHandOver> callHandOverProvider{Lifetime::account,
                                                  [] { return std::make_unique<CallHandOver>(); }};

CallHandOver::CallHandOver()
{
    auto& calls = callServiceProvider();
    calls.onIncomingCall = [this](const CallInfo& info) { showIncoming(info); };
    calls.onCallAccepted = [this] { openAnsweredCall(); };
    // The page closes with the call; what became of it stays on screen a moment longer.
    connect(&calls, &CallService::declined, this, [] { AppSnackBar::info(localized("call_ended")); });
    calls.onCallFailed = [](const QString& message) {
        logLine("App") << "onCallFailed:" << message;
        AppSnackBar::error(message);
    };
}

void CallHandOver::showIncoming(const CallInfo& info)
{
    logLine("App") << "onIncomingCall triggered, showing IncomingCallPage";
    desktopNotificationServiceProvider().showIncomingCallNotification(info.peerName, info.isVideo(),
                                                                      "call:" + QString::number(info.callId));
    auto* navigator = rootNavigator();
    if (!navigator) {
        logLine("App") << "ERROR: Navigator is null!";
        return;
    }
    if (navigator->topLocation() == ringingRoute) {
        logLine("App") << "IncomingCallPage already visible, skipping push";
        return;
    }
    appRouterProvider().push(ringingRoute);
}

Task<> CallHandOver::openAnsweredCall()
{
    logLine("App") << "onCallAccepted triggered";
    // Not inside the answer itself: the ringing page finishes its turn before it goes.
    co_await nextTurn();
    openCallPage();
}

void CallHandOver::openCallPage()
{
    auto* navigator = rootNavigator();
    if (!navigator || navigator->topLocation() == callRoute)
        return;
    // The ringing page goes with whatever else lies above the shell.
    navigator->popToRoot();
    appRouterProvider().push(callRoute);
}

void CallHandOver::openFromToast()
{
    const auto& state = callServiceProvider().callState();
    if (state.state == CallState::incoming && state.callInfo)
        showIncoming(*state.callInfo);
    else if (state.isActive() && !callPagesOnTop()) {
        callServiceProvider().setMinimized(false);
        openCallPage();
    }
}

} // namespace jorvex
