/*
 * Runs the start of the app: settings load while the session settles, an update may be offered,
 * the custom picture gets its minimum time, and the router moves on to home or login. The changed
 * signal does double duty, refreshing the view and waking the coroutine that waits for the
 * picture's time to pass.
 */
#include "features/splash/SplashPageState.h"

#include "core/async/Await.h"
#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/platform/AppLifecycle.h"
#include "features/splash/UpdateGate.h"

namespace jorvex {
namespace {

constexpr Duration patience = 5s;

} // namespace

QString SplashPageState::customImage() const
{
    return settings_.splashEnabled ? ApiConfig::getMediaUrl(settings_.splashImageUrl.trimmed()) : QString();
}

QString SplashPageState::skipLabel() const
{
    const auto label = localized("skip");
    if (!visibleAt_ || skipped_)
        return label;
    // Rounded up, so 3.2 seconds left reads "4s" and zero appears only when the time is over.
    return QString("%1 %2s").arg(label).arg(std::chrono::ceil<std::chrono::seconds>(remaining()).count());
}

void SplashPageState::imageShown()
{
    // A repeated report must not restart the time.
    if (visibleAt_)
        return;
    visibleAt_ = Clock::elapsed();
    countdown_.every(250ms, [this] {
        if (remaining() == 0ms)
            countdown_.stop();
        emit changed();
    });
    emit changed();
}

void SplashPageState::skip()
{
    // The signal below wakes waitForMinimumDisplay(), which then sees the flag and ends.
    skipped_ = true;
    countdown_.stop();
    emit changed();
}

void SplashPageState::start()
{
    run();
}

Task<> SplashPageState::run()
{
    // Started before the session wait and kept as a task, so the two run side by side.
    const auto settingsLoaded = loadSettings();
    co_await sessionSettled();
    if (auth_.isAuthenticated())
        apiClientProvider().get("ping");

    // An unreachable server must not hold back the chats that are stored here.
    if (co_await withDeadline(patience, settingsLoaded))
        co_await offerUpdate(this, settings_.appVersionWindows);
    co_await waitForMinimumDisplay();
    co_await nextTurn();
    // The status may have changed during the prompt or the picture, so it is settled again before
    // the route is chosen.
    co_await sessionSettled();
    router().go(auth_.isAuthenticated() ? "/home" : "/login");
}

Task<> SplashPageState::loadSettings()
{
    auto& service = systemSettingsServiceProvider();
    // Cached settings are applied first, so a known picture can appear before the network answers.
    if (const auto cached = service.getCachedSettings())
        apply(*cached);
    // The network is not needed for the first frame, and setting it up would hold that frame back.
    auto& lifecycle = appLifecycleProvider();
    if (!lifecycle.frameShown())
        co_await signalled(&lifecycle, &AppLifecycle::firstFrameShown);
    apply(co_await service.getSettings(true));
}

Task<> SplashPageState::sessionSettled()
{
    // A loop, because a state change may lead from initial to loading, which is not settled
    // either.
    while (auth_.status() == AuthStatus::initial || auth_.status() == AuthStatus::loading)
        co_await signalled(&auth_, &AuthService::stateChanged);
}

Task<> SplashPageState::waitForMinimumDisplay()
{
    while (!skipped_ && !customImage().isEmpty() && remaining() > 0ms) {
        // A running countdown signals every 250 ms. Five seconds of silence mean the picture has
        // not reported itself, so its time is started anyway and the splash can end.
        if (!co_await withDeadline(patience, signalled(this, &PageState::changed)))
            imageShown();
    }
}

void SplashPageState::apply(const SystemSettings& settings)
{
    const auto previous = customImage();
    settings_ = settings;
    // A different picture must earn its own time and waits for a new imageShown(); the same
    // address keeps the time already running.
    if (customImage() != previous) {
        visibleAt_.reset();
        countdown_.stop();
    }
    emit changed();
}

Duration SplashPageState::remaining() const
{
    // The server's value is held within bounds: 300 ms becomes 800 ms and 20000 ms becomes 8 s.
    // Before the picture shows, the full time counts as remaining.
    const auto displayTime = std::clamp<Duration>(Duration(settings_.splashDurationMs), 800ms, 8s);
    return visibleAt_ ? std::max(0ms, displayTime - (Clock::elapsed() - *visibleAt_)) : displayTime;
}

} // namespace jorvex
