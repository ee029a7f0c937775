#pragma once

#include "bootstrap/JorvexApp.h"
#include "core/i18n/AppLanguage.h"
#include "core/services/storage/ProfileHolder.h"
#include "core/theme/ThemeModeNotifier.h"
#include "host/channels/NativeChannels.h"
#include "support/server/ServerTest.h"
#include "support/window/WindowDriver.h"

namespace jorvex {

namespace detail {
/// A base class, so that the window is there before its driver.
struct JourneyWindow {
    QQuickWindow mainWindow;
};
} // namespace detail

/// The whole application in a real window, with the host's channels, against the development server. It is
/// in English and starts with the first call of startClient or signIn. A failure leaves a screenshot.
class Journey : public ServerTest, private detail::JourneyWindow, protected WindowDriver {
protected:
    Journey();

    void TearDown() override;

    void startClient();
    /// Claims the profile as the program's start does, before the window is made, so that a later start of
    /// the program on it reaches this application; startClient() does it for the profile in use.
    void holdTheProfile();
    /// Ends the application and starts it again over the same folders, as a new process would.
    void restartClient();
    void stopClient();
    /// Ends the application and gives up the profile, as the program does as it ends.
    void quitClient();
    /// Starts the program on the profile while this application's quit waits for the one request that the
    /// server holds, and checks that the start waits for the profile rather than ending, and then runs with
    /// its window once the request is let go and the quit is over.
    void expectAStartDuringTheQuitToRunOnceTheProfileIsLetGo();

    /// Signs in through the form, with automatic sign-in, and waits for the home shell.
    void signIn(const QString& username);
    void submitSignIn(const QString& username, const QString& password);
    /// Signs out, and in again as another user on the same client; waits for the home shell.
    void switchTo(const QString& username);
    /// Clicks the inbox row of that name and waits for the conversation pane.
    void openChat(const QString& name);

    /// Types the text into the open conversation's composer and presses Enter.
    void send(const QString& text);
    /// Moves the open conversation by the distance, again and again, until the row that showed the target's
    /// message shows another, and returns that row. The check runs after each move.
    QQuickItem&
    scrollUntilHandedOn(const QString& target, qreal distance, const std::function<void()>& eachStep = [] {});

    /// Waits until no work is under way, on the network or on another thread, and what it brought has been
    /// handled.
    void waitForWorkToEnd();
    /// Moves the Clock ahead of real time, a step at a time, until the condition holds, and tells whether it
    /// did within the span. Each step waits until no work is under way, so that what a step brings does not
    /// depend on the machine's speed.
    bool whileTimeFlies(const std::function<bool()>& condition, Duration step = 100ms, Duration span = 10min);

    /// Writes a file into the test's scratch folder and returns its path.
    QString writeFile(const QString& name, const QByteArray& bytes) const;

    void setLanguage(AppLanguage language);
    void setTheme(ThemeMode mode);
    /// Screenshots of the present screen in English and light, then in Chinese and dark. With
    /// JORVEX_SCREENSHOTS_ALL set, in the present language, light and dark, at 1440 x 900 and 800 x 600.
    void screenshots(const QString& name);
    /// The languages in which a journey that takes screenshots goes through its screens: all three when
    /// JORVEX_SCREENSHOTS_ALL asks for every look, for what the server sends follows the language of the
    /// request; otherwise English.
    static QList<AppLanguage> screenshotLanguages();

    Router& router() const { return appRouterProvider(); }
    /// The running application, as the host sees it.
    channel::AppModule& module() const { return *app_; }
    /// Replace a channel's handler here to stand in for the host.
    channel::Messenger messenger;

private:
    bool isQuiet() const;
    void screenshotsInEveryLook(const QString& name);

    std::unique_ptr<host::NativeChannels> channels_;
    std::unique_ptr<JorvexApp> app_;
    std::unique_ptr<ProfileHolder> profile_;
    /// The profile's own folder that profile_ holds: a test may move the client to another.
    QString heldFolder_;
};

} // namespace jorvex
