/*
 * Runs the application inside the test process and drives it through its window. startClient()
 * claims the profile, then makes the channels and the application; stopClient() ends the
 * application and restarts the container but keeps the profile and the channels, and quitClient()
 * gives up the profile too. isQuiet() is the shared measure of idleness behind the waits. Helpers
 * that miss the state they wait for throw, which ends the test at that step.
 */
#include "support/journey/Journey.h"

#include "core/async/UnderWay.h"
#include "core/i18n/LanguageNotifier.h"
#include "core/services/session/AuthService.h"
#include "core/utils/Directories.h"
#include "support/host/Host.h"
#include "support/journey/Program.h"

#include <QPointer>
#include <QTest>

namespace jorvex {

Journey::Journey() : WindowDriver(mainWindow)
{
    restAlsoUntil([this] { return isQuiet(); });
}

// With one answer held by the server, one piece of work under way counts as quiet and two do not.
bool Journey::isQuiet() const
{
    // What the server keeps back on purpose is no answer to wait for.
    return UnderWay::now() <= server.faults().waitingCount();
}

void Journey::TearDown()
{
    // The picture must be taken before the application is released below. A parameterised test has
    // a slash in its name, which would otherwise be read as a folder.
    if (HasFailure() && app_) {
        const auto* test = UnitTest::GetInstance()->current_test_info();
        std::cerr << "Screenshot: " << saveWindow(QString(test->name()).replace('/', '-')).toStdString()
                  << '\n';
    }
    // The reverse of the order in startClient(): the application goes before the channels it was
    // started with.
    app_.reset();
    channels_.reset();
}

void Journey::startClient()
{
    if (app_)
        return;
    // As the program does, so that no other process of this test runs on the profile unseen.
    holdTheProfile();
    mainWindow.resize(1100, 720);
    // stopClient() leaves the channels in place, so a restarted client uses the same ones.
    if (!channels_)
        channels_ = std::make_unique<host::NativeChannels>(mainWindow, messenger, hostDataFolder());
    app_ = std::make_unique<JorvexApp>(channel::Embedding{mainWindow, messenger});
    // holdTheProfile() ran before app_ existed and could not connect the two, so it is done here.
    if (profile_)
        app_->followProfileHolder(*profile_);
    mainWindow.show();
    mainWindow.requestActivate();
    if (!QTest::qWaitForWindowActive(&mainWindow, 20'000))
        throw std::runtime_error("the window never became active");
    mainWindow.update();
}

void Journey::holdTheProfile()
{
    const auto folder = appSupportDirectory();
    // A restart over the same folder keeps the present hold. When a test has moved the client to
    // another folder, the old hold is let go before the new one is claimed.
    if (!profile_ || heldFolder_ != folder) {
        profile_.reset();
        if (ProfileHolder::claim(folder, profile_) != ProfileHolder::Claim::held)
            throw std::runtime_error("another process holds the test's profile");
        heldFolder_ = folder;
    }
    // A claim made while the application runs may have replaced the holder it was following.
    if (app_)
        app_->followProfileHolder(*profile_);
}

void Journey::stopClient()
{
    // The application ends first, so that it is gone by the time the container restarts.
    app_.reset();
    restartContainer();
}

void Journey::quitClient()
{
    stopClient();
    profile_.reset();
}

void Journey::expectAStartDuringTheQuitToRunOnceTheProfileIsLetGo()
{
    Program start(qEnvironmentVariable("JORVEX_PROFILE_DIR"));
    const auto told = [] { return !loggedLines().filter("A later start on the profile waits").isEmpty(); };
    // An early end of the started program also stops the wait, so that its error output is
    // reported at once instead of after a minute.
    ASSERT_TRUE(waitUntil([&] { return told() || start.hasEnded(); }, 60s));
    EXPECT_FALSE(start.hasEnded()) << start.readAllStandardError().toStdString();
    ASSERT_TRUE(told());
    // Let go only after the start is known to be waiting; otherwise the quit could finish first
    // and the start would find the profile free.
    server.faults().release();
    ASSERT_EVENTUALLY(mainWindow.isVisible(), false);
    EXPECT_FALSE(start.hasEnded());
    // The hidden window shows that the quit is over. The profile is still held until this call,
    // and only then can the other program go on to show its window.
    quitClient();
    ASSERT_EVENTUALLY(start.windows(), SizeIs(1)) << start.readAllStandardError().toStdString();
    EXPECT_FALSE(start.hasEnded());
}

void Journey::restartClient()
{
    stopClient();
    startClient();
}

void Journey::signIn(const QString& username)
{
    startClient();
    click("Auto sign in");
    submitSignIn(username, server.password());
    if (!waitUntil([&] { return router().location() == "/home"; }))
        throw std::runtime_error("signing in failed: " + texts().join(" | ").toStdString());
}

void Journey::submitSignIn(const QString& username, const QString& password)
{
    // Clicked only while unselected, so that a form with the agreement already chosen keeps it.
    if (!item("agreement").property("selected").toBool())
        click("agreement");
    fill("username", username);
    fill("password", password);
    press(Qt::Key_Return);
}

void Journey::switchTo(const QString& username)
{
    await(authServiceProvider().logout());
    if (!waitUntil([&] { return router().location() == "/login"; }))
        throw std::runtime_error("signing out failed: " + texts().join(" | ").toStdString());
    submitSignIn(username, server.password());
    if (!waitUntil([&] { return router().location() == "/home"; }))
        throw std::runtime_error("signing in failed: " + texts().join(" | ").toStdString());
}

QString Journey::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(scratchPath(name));
    // A failed or short write marks the test as failed, but the path is still returned.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << name.toStdString();
    return file.fileName();
}

void Journey::send(const QString& text)
{
    fill("composerInput", text);
    press(Qt::Key_Return);
}

void Journey::openChat(const QString& name)
{
    click("inbox > " + name);
    item("conversationPane");
}

QQuickItem& Journey::scrollUntilHandedOn(const QString& target, qreal distance,
                                         const std::function<void()>& eachStep)
{
    // The pointer turns null if the list destroys the row while scrolling, which ends the loop and
    // leads to the exception below.
    QPointer<QQuickItem> row = &item(target);
    auto& list = item("messageList");
    // A changed objectName means that the same item now shows another message. After 20 moves it
    // gives up: a distance of 300 scrolls by 6000 at most.
    for (int step = 0; step < 20 && row && row->objectName() == target; ++step) {
        list.setProperty("contentY", list.property("contentY").toReal() + distance);
        settle();
        eachStep();
    }
    if (!row || row->objectName() == target)
        throw std::runtime_error("The row was not handed on: " + target.toStdString());
    return *row;
}

void Journey::waitForWorkToEnd()
{
    // What one piece of work brings may start the next.
    for (settle(); !isQuiet(); settle())
        if (!waitUntil([&] { return isQuiet(); }))
            throw std::runtime_error("the work under way never ended");
}

bool Journey::whileTimeFlies(const std::function<bool()>& condition, Duration step, Duration span)
{
    // The condition is checked before the first advance and again after the last. The span is
    // rounded up to whole steps: a step of 100 ms and a span of 250 ms give checks at 0, 100, 200
    // and 300 ms.
    for (auto passed = 0ms;; passed += step) {
        settle();
        if (!waitUntil([&] { return isQuiet(); }))
            throw std::runtime_error("the work under way never ended");
        if (condition())
            return true;
        if (passed >= span)
            return false;
        Clock::advance(step);
    }
}

void Journey::setLanguage(AppLanguage language)
{
    languageProvider().setLanguage(language);
}

void Journey::setTheme(ThemeMode mode)
{
    themeModeProvider().setThemeMode(mode);
}

void Journey::screenshots(const QString& name)
{
    if (!qEnvironmentVariableIsSet("JORVEX_SCREENSHOTS"))
        return;
    if (qEnvironmentVariableIsSet("JORVEX_SCREENSHOTS_ALL")) {
        screenshotsInEveryLook(name);
        return;
    }
    // Taken in whatever look is current; the calls at the end leave English and light for the
    // steps that follow.
    screenshot(name);
    setLanguage(AppLanguage::zhCN);
    setTheme(ThemeMode::dark);
    screenshot(name + "-zh-dark");
    setLanguage(AppLanguage::en);
    setTheme(ThemeMode::light);
}

QList<AppLanguage> Journey::screenshotLanguages()
{
    // Both variables are needed, since screenshots() takes nothing without the first and going
    // through more languages would be wasted.
    if (qEnvironmentVariableIsSet("JORVEX_SCREENSHOTS") &&
        qEnvironmentVariableIsSet("JORVEX_SCREENSHOTS_ALL"))
        return {appLanguages.begin(), appLanguages.end()};
    return {AppLanguage::en};
}

void Journey::screenshotsInEveryLook(const QString& name)
{
    const auto size = mainWindow.size();
    // At a pixel ratio of 2 the names end in "-x2", so they do not overwrite the pictures taken at
    // 1, which have no suffix.
    const auto scale =
        mainWindow.devicePixelRatio() > 1 ? QString("-x%1").arg(mainWindow.devicePixelRatio()) : QString();
    for (const QSize look : {QSize(1440, 900), QSize(800, 600)}) {
        resize(look);
        for (const auto mode : {ThemeMode::light, ThemeMode::dark}) {
            setTheme(mode);
            screenshot(
                QString("%1-%2-%3-%4x%5%6")
                    .arg(name, languageCode(currentLanguage()), mode == ThemeMode::dark ? "dark" : "light")
                    .arg(look.width())
                    .arg(look.height())
                    .arg(scale));
        }
    }
    resize(size);
    setTheme(ThemeMode::light);
    settle();
}

} // namespace jorvex
