/*
 * Presents the shared call service to the views as ready-made texts and flags, computed anew on
 * each read. Changes of the service and of the language are passed on as change signals, so
 * bindings read again. The duration has its own signal, driven by a one-second timer, which spares
 * the other texts a refresh every second. A second, smaller type follows the account container and
 * reports whether someone is signed in.
 */
#include "features/call/CallView.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/LanguageNotifier.h"
#include "core/router/Router.h"
#include "domain/call/CallRules.h"
#include "features/call/CallTexts.h"

namespace jorvex {

CallView::CallView(QObject* parent) : QObject(parent), call_(callServiceProvider()), alive_(&call_)
{
    connect(&call_, &CallService::changed, this, [this] {
        emit changed();
        tick();
    });
    // The duration label contains a translated word, so it needs its own signal here even though
    // the seconds stay the same.
    connect(&languageProvider(), &LanguageNotifier::changed, this, [this] {
        emit changed();
        emit durationChanged();
    });
    ticker_.every(1s, [this] { tick(); });
    tick();
}

// Called by the timer, by service changes and once at construction. It signals only when the whole
// second differs from the last one shown.
void CallView::tick()
{
    // call_ is a plain reference and cannot tell that the service is gone; the guarded pointer to
    // the same object can.
    if (!alive_)
        return;
    const auto& state = call_.callState();
    const auto seconds =
        elapsedCallSeconds(state.callInfo ? state.callInfo->connectTime : std::nullopt, Clock::now());
    if (seconds != seconds_) {
        seconds_ = seconds;
        emit durationChanged();
    }
}

void CallView::openCallPage()
{
    call_.setMinimized(false);
    if (appRouterProvider().navigator())
        appRouterProvider().push("/call");
}

QString CallView::statusText() const
{
    const auto& state = call_.callState();
    return callStatusText(state.state, state.connectionStatus);
}

QString CallView::connectionText() const
{
    return connectionStatusText(call_.callState().connectionStatus);
}

bool CallView::showsDuration() const
{
    // The two excluded link states are those for which callStatusText() has a link message during
    // a connected call, so that message is not replaced by the time.
    const auto& state = call_.callState();
    return state.state == CallState::connected &&
           state.connectionStatus != CallConnectionStatus::reconnecting &&
           state.connectionStatus != CallConnectionStatus::failed;
}

QString CallView::durationText() const
{
    // seconds_ starts at -1, which is shown as zero.
    return formatCallDuration(std::max<qint64>(seconds_, 0));
}

QString CallView::durationLabel() const
{
    return pickText("通话时长 ", "通話時長 ", "Call duration ") + durationText();
}

AudioRouteType CallView::route() const
{
    const auto& state = call_.callState();
    return effectiveAudioRoute(state.audioRoute, state.isSpeakerOn);
}

QString CallView::routeIcon() const
{
    return audioRouteIcon(route());
}

QString CallView::routeLabel() const
{
    return audioRouteLabel(route());
}

QString CallView::routeShortLabel() const
{
    return audioRouteLabel(route(), true);
}

bool CallView::externalRoute() const
{
    return isExternalAudioRoute(call_.callState().audioRoute);
}

// A headset or sound card counts as active too. Only the earpiece, reported or assumed, does not.
bool CallView::routeActive() const
{
    return route() != AudioRouteType::earpiece;
}

QString CallView::routeHint() const
{
    return externalRoute() ? pickText("外接设备由系统自动管理", "外接裝置由系統自動管理",
                                      "External audio is managed by the system")
                           : QString();
}

QString CallView::microphoneHint() const
{
    const auto code = roomErrors::microphoneFailed;
    return call_.callState().deviceFailed(code) ? engineErrorText(code) : QString();
}

QString CallView::cameraHint() const
{
    const auto code = roomErrors::cameraFailed;
    return call_.callState().deviceFailed(code) ? engineErrorText(code) : QString();
}

QString CallView::routeAnnouncement() const
{
    return pickText("当前音频输出：", "目前音訊輸出：", "Current audio output: ") + routeLabel();
}

QString CallView::routeSemanticLabel() const
{
    // For a route chosen by the system the control reads out the current output; otherwise it is
    // named after the speaker, even while the earpiece plays.
    return externalRoute() ? routeAnnouncement() : audioRouteLabel(AudioRouteType::speakerPhone);
}

CallPresence::CallPresence(QObject* parent) : QObject(parent)
{
    auto& container = appContainer();
    signedIn_ = !container.accountId().isEmpty();
    // A closing account counts as signed out at once, without asking for its id. If the id is then
    // empty on accountChanged, update() sends no second signal.
    connect(&container, &Container::accountClosing, this, [this] { update(false); });
    connect(&container, &Container::accountChanged, this,
            [this] { update(!appContainer().accountId().isEmpty()); });
}

void CallPresence::update(bool signedIn)
{
    if (signedIn != signedIn_) {
        signedIn_ = signedIn;
        emit changed();
    }
}

} // namespace jorvex
