#include "core/services/wiring/SessionWiring.h"

#include "core/i18n/AppLanguage.h"
#include "core/platform/AppLifecycle.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "core/services/e2ee/EagerKeyRegistration.h"
#include "core/services/socket/WebSocketService.h"
#include "core/services/storage/DatabaseService.h"
#include "core/services/storage/MediaDiskCache.h"
#include "core/services/wiring/QueuedMessageSender.h"
#include "core/utils/Log.h"

namespace jorvex {
namespace {

constexpr Duration queueStartDelay = 500ms;
constexpr Duration diskFullNoticeDuration = 8s;
constexpr Duration diskFullRepeat = 1min;
constexpr auto bindPhoneRoute = "/bind-phone";

} // namespace

const Provider<SessionWiring> sessionWiringProvider{
    Lifetime::process, [] { return std::make_unique<SessionWiring>(authServiceProvider()); }};

SessionWiring::SessionWiring(AuthService& auth) : auth_(auth)
{
    // The store starts opening here, in the background, so that it is ready when the inbox asks.
    bindDiskFullNotice();
    eagerKeyRegistrationProvider();
    setupForceLogoutHandler();
    bindOfflineMessageQueue();
    bindPhoneRequiredRedirect();
    bindSignOutWipe();
}

void SessionWiring::bindOfflineMessageQueue()
{
    auto* queue = &offlineMessageQueueProvider();
    queueStart_.once(queueStartDelay, [queue] {
        // In this order, so that no attempt is spent before the queue knows whether there is a network.
        queue->initialize();
        queue->setHandlers(sendQueuedMessage, markQueuedOfflineMessageFailed);
    });

    // The connectivity monitor sees neither a sign-in nor the service coming back; the socket sees both.
    connect(&webSocketServiceProvider(), &WebSocketService::stateChanged, queue,
            [queue](WSConnectionState state) {
                if (state == WSConnectionState::connected)
                    queue->flush();
            });
}

void SessionWiring::bindDiskFullNotice()
{
    // The preferences tell from inside a write, which the notice must not run in.
    connect(&databaseServiceProvider(), &DatabaseService::diskFull, this, &SessionWiring::tellDiskFull);
    connect(&preferencesProvider(), &Preferences::diskFull, this, &SessionWiring::tellDiskFull,
            Qt::QueuedConnection);
}

void SessionWiring::tellDiskFull()
{
    // Every write fails while the disk stays full, the store's and the offline queue's alike; the user needs
    // to hear it once in a while, not for each.
    const auto now = Clock::now();
    if (lastToldDiskFull_.isValid() && Duration(lastToldDiskFull_.msecsTo(now)) < diskFullRepeat)
        return;
    lastToldDiskFull_ = now;
    // Texts still go out, but one that waits for the network is lost if the program ends before it is sent,
    // and so is a setting changed meanwhile, which is written once there is room.
    AppSnackBar::show(
        {pickText("磁盘已满，消息和设置无法保存到这台电脑上。请清理空间。",
                  "磁碟已滿，訊息和設定無法儲存到這台電腦上。請清理空間。",
                  "The disk is full, so messages and settings cannot be saved on this computer. "
                  "Free some space."),
         SnackBarType::Error, diskFullNoticeDuration});
}

void SessionWiring::setupForceLogoutHandler()
{
    webSocketServiceProvider().registerHandler("force_logout", this, [this](const Json& frame) {
        guarded("App", "Force logout handler", [&] {
            if (!frame["device_ids"].strings().contains(deviceServiceProvider().getDeviceId()))
                return;
            logLine("App") << "Force logout triggered for this device";
            auth_.logout();
        });
    });
}

void SessionWiring::bindPhoneRequiredRedirect()
{
    connect(&apiClientProvider(), &ApiClient::phoneBindRequired, this, [] {
        systemSettingsServiceProvider().clearCache();
        systemSettingsProvider().invalidate();
        auto& router = appRouterProvider();
        if (router.navigator() && router.location() != bindPhoneRoute)
            router.go(bindPhoneRoute);
    });
}

void SessionWiring::bindSignOutWipe()
{
    auto& database = databaseServiceProvider();
    // The wipe is noted before the sign-out tells the server or waits for anything, so that whatever ends
    // the program meanwhile, the next start wipes the store before it shows anything; the texts still to be
    // sent go at once. Nor does a closed window end the program before the sign-out, which bounds its own
    // waits, and its wipe are done.
    connect(&auth_, &AuthService::signOutAsked, this, [this, &database] {
        database.oweWipe(auth_.userId());
        // Texts that wait for the network lie in the preferences, which nothing wipes at the next start.
        offlineMessageQueueProvider().clear();
        signOuts_.push_back({});
        appLifecycleProvider().holdQuitFor(signOuts_.back().task());
    });
    connect(&auth_, &AuthService::signOutDropped, this, [this, &database] {
        database.withdrawWipe();
        endOneSignOut();
    });
    connect(&auth_, &AuthService::sessionEnded, this, &SessionWiring::cleanUp);
    connect(&database, &DatabaseService::wipeAskedElsewhere, this, &SessionWiring::finishWipeAskedElsewhere);
}

void SessionWiring::endOneSignOut()
{
    if (signOuts_.empty())
        return;
    signOuts_.front().complete();
    signOuts_.pop_front();
}

void SessionWiring::cleanUp(SessionEnd reason)
{
    mediaDiskCacheProvider().clearAll();
    if (reason != SessionEnd::signedOut)
        return;
    offlineMessageQueueProvider().clear();
    // The sign-out noted its wipe when it was asked for.
    appLifecycleProvider().holdQuitFor(
        logStoreFailure(databaseServiceProvider().wipeNoted(), "Auth", "Failed to clear the local database"));
    endOneSignOut();
}

void SessionWiring::finishWipeAskedElsewhere(const QString& account)
{
    logLine("Auth") << "The account was signed out by another program on this profile";
    if (auth_.userId() == account) {
        auth_.logout();
        return;
    }
    // Its session has ended here already, by the expiry that the other program's sign-out caused.
    offlineMessageQueueProvider().clear();
    logStoreFailure(databaseServiceProvider().clear(), "Auth", "Failed to clear the local database");
}

} // namespace jorvex
