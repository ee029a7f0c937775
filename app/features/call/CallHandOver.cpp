#include "features/call/CallHandOver.h"

#include "core/async/Await.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "core/services/desktop/DesktopNotificationService.h"
#include "core/utils/Log.h"
#include "domain/call/CallService.h"

#include <QTimer>

namespace jorvex {
namespace {

constexpr auto callRoute = "/call";
constexpr auto ringingRoute = "/incoming-call";

Navigator* rootNavigator()
{
    return appRouterProvider().navigator();
}

bool callPageOnTop()
{
    const auto* navigator = rootNavigator();
    return navigator && navigator->topLocation().contains("call");
}

} // namespace

const Provider<CallHandOver> callHandOverProvider{Lifetime::account,
                                                  [] { return std::make_unique<CallHandOver>(); }};

CallHandOver::CallHandOver()
{
    auto& calls = callServiceProvider();
    calls.onIncomingCall = [this](const CallInfo& info) { showIncoming(info); };
    calls.onCallAccepted = [this] {
        logLine("App") << "onCallAccepted triggered";
        QTimer::singleShot(100, this, [this] { openCallPage(); });
    };
    calls.onCallFailed = [](const QString& message) {
        logLine("App") << "onCallFailed:" << message;
        AppSnackBar::error(message);
    };
    connect(&calls, &CallService::changed, this, &CallHandOver::followState);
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

void CallHandOver::openCallPage()
{
    auto* navigator = rootNavigator();
    if (!navigator)
        return;
    // The ringing page closes itself once answered; only what lies above the shell goes with it.
    if (navigator->topLocation() == callRoute)
        return;
    navigator->popToRoot();
    appRouterProvider().push(callRoute);
}

void CallHandOver::followState()
{
    const auto state = callServiceProvider().callState().state;
    if (state == lastCallState_)
        return;
    const auto previous = std::exchange(lastCallState_, state);
    if (previous == CallState::incoming &&
        (state == CallState::connecting || state == CallState::connected) && !autoCallPageShown_) {
        autoCallPageShown_ = true;
        QTimer::singleShot(0, this, [this] {
            if (callPageOnTop()) {
                logLine("App") << "Already on CallPage, skipping auto-navigation";
                return;
            }
            openCallPage();
        });
    }
    if (state == CallState::idle)
        autoCallPageShown_ = false;
}

void CallHandOver::openFromToast()
{
    const auto& state = callServiceProvider().callState();
    if (state.state == CallState::incoming && state.callInfo)
        showIncoming(*state.callInfo);
    else if (state.isActive() && !callPageOnTop()) {
        callServiceProvider().setMinimized(false);
        openCallPage();
    }
}

} // namespace jorvex
