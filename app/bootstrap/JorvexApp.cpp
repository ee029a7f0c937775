#include "bootstrap/JorvexApp.h"

#include "bootstrap/FeatureList.h"
#include "bootstrap/Redirects.h"
#include "core/i18n/AppLocalizations.h"
#include "core/i18n/LanguageNotifier.h"
#include "core/platform/AppLifecycle.h"
#include "core/platform/HostChannels.h"
#include "core/services/desktop/window/WindowService.h"
#include "core/services/session/AuthService.h"
#include "core/services/storage/ProfileHolder.h"
#include "core/theme/ThemeModeNotifier.h"
#include "core/utils/Log.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "domain/chat/summaries/BulletinController.h"
#include "domain/chat/summaries/FileAssistantController.h"
#include "domain/contacts/book/FriendRequests.h"
#include "shared/views/layout/ViewportAccessible.h"

#include <QIcon>
#include <QPixmap>
#include <QQmlComponent>
#include <QQuickGraphicsConfiguration>

namespace jorvex {
namespace {

constexpr Duration resumeRefreshSpacing = 60s;

void runSteps(const char* component, const QList<Features::Step>& steps)
{
    for (const auto& step : steps)
        guarded(component, step.name, step.run);
}

/// Loads again what the home page shows of the account.
void reloadHome()
{
    chatListProvider().loader().loadFromServer();
    bulletinProvider().refresh();
    fileAssistantProvider()->refresh();
    selfChatProvider()->refresh();
    friendRequestsProvider().refresh();
}

/// The platform's font, backed by colour emoji and by Chinese rather than Japanese letter forms.
void chooseFonts()
{
    static const auto platformFamily = QGuiApplication::font().family();
    auto font = QGuiApplication::font();
#ifdef Q_OS_WIN
    font.setFamilies({platformFamily, "Segoe UI Emoji", "Microsoft YaHei UI"});
#else
    font.setFamilies({"Noto Sans", "Noto Color Emoji", "Noto Sans CJK SC", platformFamily});
#endif
    QGuiApplication::setFont(font);
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
}

/// The views are flat and clip only to upright rectangles, which need neither a depth nor a stencil buffer. A
/// renderer without a graphics card would otherwise clear both and test every pixel against them in each
/// frame, which costs a scrolling conversation a fifth of its frame.
void chooseSurface(QQuickWindow& window)
{
    auto format = window.requestedFormat();
    format.setDepthBufferSize(0);
    format.setStencilBufferSize(0);
    window.setFormat(format);
    // A configuration of its own, since Qt 6.4 never frees the copy that changing a shared one makes.
    QQuickGraphicsConfiguration graphics;
    graphics.setDepthBufferFor2D(false);
    window.setGraphicsConfiguration(graphics);
}

} // namespace

JorvexApp::JorvexApp(const channel::Embedding& embedding)
    : window_(embedding.window), features_{.router = appRouterProvider(), .engine = engine_}
{
    hostChannelsProvider().attach(embedding.messenger);
    appLifecycleProvider().follow(window_);
    languageProvider();
    setSystemDark(embedding.systemIsDark);
    chooseFonts();
    chooseSurface(window_);
    ViewportAccessible::install();
    // Named as a PNG, the picture is read at once; otherwise every image plug-in would be loaded to guess.
    QGuiApplication::setWindowIcon(QIcon(QPixmap(":/assets/logo.png", "PNG")));
    engine_.addImportPath("qrc:/qml");

    registerFeatures(features_);
    followSession();
    runSteps("Main", features_.startSteps);
    mountRootView();
    connect(
        &window_, &QQuickWindow::frameSwapped, this,
        [this] {
            appLifecycleProvider().markFrameShown();
            rootView_->setProperty("settled", true);
            runSteps("App", features_.firstFrameSteps);
        },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

JorvexApp::~JorvexApp()
{
    rootView_.reset();
    // The account's services may hold things of the engine, which goes next.
    appContainer().closeAccountAtExit();
}

void JorvexApp::followProfileHolder(ProfileHolder& holder)
{
    // Shown and raised, from the tray or the taskbar alike.
    connect(&holder, &ProfileHolder::showRequested, this, [] { windowServiceProvider().restoreFromTray(); });
    // A quit may wait for a sign-out or a call to end, and the window does not come back meanwhile: a later
    // start waits for the profile instead.
    connect(&windowServiceProvider(), &WindowService::quitBegun, &holder, &ProfileHolder::letGo);
}

void JorvexApp::setSystemDark(bool dark)
{
    themeModeProvider().setSystemDark(dark);
}

void JorvexApp::quit()
{
    windowServiceProvider().close();
}

void JorvexApp::followSession()
{
    auto& auth = authServiceProvider();
    auto& settings = systemSettingsProvider();
    auto& router = features_.router;
    router.setRedirect(
        [&](const QString& path) { return redirectFor(path, auth.state(), settings.value()); });
    connect(&auth, &AuthService::stateChanged, &router, &Router::refresh);
    connect(&settings, &SystemSettingsNotifier::changed, &router, &Router::refresh);

    connect(&auth, &AuthService::stateChanged, this, [this] {
        if (authServiceProvider().isAuthenticated() && std::exchange(accountIsNew_, false))
            runSteps("App", features_.accountSteps);
    });
    // The service refuses nearly everything to a user whom it holds at phone binding, and the refusals would
    // stay on the home page: what it shows loads again once the number is bound.
    const auto followPhoneBinding = [this, &auth, &settings] {
        const bool held = isHeldForPhoneBinding(auth.state(), settings.value());
        if (std::exchange(heldAtPhone_, held) && !held && auth.isAuthenticated())
            reloadHome();
    };
    connect(&auth, &AuthService::stateChanged, this, followPhoneBinding);
    connect(&settings, &SystemSettingsNotifier::changed, this, followPhoneBinding);
    connect(&appContainer(), &Container::accountChanged, this, [this] {
        accountIsNew_ = true;
        heldAtPhone_ = false;
    });

    connect(&settings, &SystemSettingsNotifier::changed, this, &JorvexApp::updateTitle);
    connect(&languageProvider(), &LanguageNotifier::changed, this, &JorvexApp::updateTitle);
    updateTitle();
    connect(&appLifecycleProvider(), &AppLifecycle::resumed, this, [this] { refreshOnResume(); });
}

void JorvexApp::mountRootView()
{
    QVariantList overlays;
    for (const auto& view : features_.overlays)
        overlays.append(viewUrl(view));
    QQmlComponent component(&engine_, viewUrl("Jorvex.App/RootView"));
    rootView_.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
        {{"parent", QVariant::fromValue(window_.contentItem())}, {"overlays", overlays}})));
    if (!rootView_)
        qFatal("[Main] The root view is broken: %s", qPrintable(component.errorString()));
    features_.router.attach(*rootView_->findChild<Navigator*>());
}

void JorvexApp::updateTitle()
{
    const auto name = systemSettingsProvider().value().displayName().trimmed();
    window_.setTitle(name.isEmpty() ? localized("app_name") : name);
}

Task<> JorvexApp::refreshOnResume()
{
    if (lastResumeRefreshAt_ && Clock::elapsed() - *lastResumeRefreshAt_ <= resumeRefreshSpacing)
        co_return;
    lastResumeRefreshAt_ = Clock::elapsed();
    co_await systemSettingsServiceProvider().getSettings(true);
    systemSettingsProvider().invalidate();
}

} // namespace jorvex
