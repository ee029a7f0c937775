#include "channel/Names.h"
#include "core/services/desktop/DesktopNotificationService.h"
#include "core/services/desktop/alerts/ChatNotification.h"
#include "core/services/desktop/window/WindowService.h"
#include "core/services/session/AuthService.h"
#include "domain/chat/list/ChatListNotifier.h"
#include "features/desktop/NotificationTaps.h"
#include "journeys/desktop/DesktopPanel.h"
#include "support/host/Host.h"
#include "support/journey/Journey.h"
#include "support/journey/Program.h"
#include "support/sound/FakeAudio.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLocalServer>
#include <QProcess>
#include <QScreen>

#include <csignal>

#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace jorvex {
namespace {

class DesktopJourney : public Journey {
protected:
    /// Signs Alice in and waits until she would hear of Bob's next message.
    void signInWithChat()
    {
        chatId = bob.chatWith("alice");
        signIn("alice");
        ASSERT_EVENTUALLY(chatListProvider().find(chatId), NotNull());
        ASSERT_EVENTUALLY(server.socketCount("alice"), 1);
    }

    void waitForTray()
    {
        ASSERT_EVENTUALLY(panel->hasIcon(), true);
        // The panel's answer to the registration arrives before this call of its own does.
        panel->toolTip();
        settle();
    }

    /// As the window manager sees it.
    bool isIconified() const
    {
        return runProgram("xprop", {"-id", QString::number(window().winId()), "WM_STATE"}).contains("Iconic");
    }

    static QString openChatId() { return desktopSelectionProvider().chat().conversationId; }

    std::optional<DesktopPanel> panel{std::in_place};
    Actor bob = server.as("bob");
    QString chatId;
};

TEST_F(DesktopJourney, AMessageSoundsAndItsToastOpensTheConversation)
{
    auto& audio = FakeAudio::install();
    signInWithChat();
    waitForTray();
    QList<bool> dots;
    messenger.setHandler(channel::alertsChannel, [&](const channel::MethodCall& call, const auto& reply) {
        dots.append(call.arguments.toBool());
        reply(channel::MethodResult::success());
    });
    window().close();
    ASSERT_EVENTUALLY(isIconified(), true);

    bob.sendText(chatId, "<img src='x'> & more");
    ASSERT_EVENTUALLY(panel->notifications.size(), 1);
    const auto toast = panel->notifications.first();
    EXPECT_EQ(toast.title, "Bob");
    EXPECT_EQ(toast.body, "&lt;img src='x'&gt; &amp; more");
    EXPECT_TRUE(toast.hints["suppress-sound"].toBool());
    EXPECT_TRUE(toast.hints.contains("image-data"));
    EXPECT_EVENTUALLY(audio.played, SizeIs(1));
    EXPECT_EVENTUALLY(panel->toolTip(), "Jorvex (1 unread)");
    EXPECT_THAT(dots, ElementsAre(true));

    panel->clickNotification(panel->notifications.firstKey());
    EXPECT_EVENTUALLY(openChatId(), chatId);
    EXPECT_EVENTUALLY(window().isActive(), true);
    EXPECT_EVENTUALLY(panel->toolTip(), "Jorvex");

    desktopSelectionProvider().closeCurrent();
    settle();
    bob.sendText(chatId, "again");
    EXPECT_EVENTUALLY(dots, ElementsAre(true, false, true));
    await(authServiceProvider().logout());
    EXPECT_THAT(dots, ElementsAre(true, false, true, false));
    EXPECT_EQ(panel->toolTip(), "Jorvex");
    messenger.setHandler(channel::alertsChannel, {});
}

TEST_F(DesktopJourney, ASecondStartOnTheProfileBringsThisWindowBackFromTheTrayAndEndsHavingWrittenNothing)
{
    holdTheProfile();
    signInWithChat();
    waitForTray();
    // Shown again, the window renews its session, reads its chats again and stores what it got, then not
    // again for a while by the clock, unless its start did so already. Its first return from the tray is the
    // user's here, and what that writes is in before the snapshot. The clock stands still from before that
    // return, so that however long the machine takes between the two, the second start's show finds each of
    // them done a moment ago, and has nothing of its own to store; what this window would write by itself,
    // its place say, waits for the clock too.
    Clock::freeze();
    window().close();
    ASSERT_EVENTUALLY(isIconified(), true);
    panel->clickIcon();
    // An activation asked for before the window is drawn waits for that, and would bring it back once more.
    ASSERT_EVENTUALLY(window().isExposed() && window().isActive(), true);
    waitForWorkToEnd();
    window().close();
    ASSERT_EVENTUALLY(isIconified(), true);
    waitForWorkToEnd();
    const auto profile = qEnvironmentVariable("JORVEX_PROFILE_DIR");
    // SQLite's index of the journal in shared memory changes with the reads of this window's own store.
    const auto written = [&] { return filesAndContents(profile).filter(QRegularExpression("^(?!.*-shm )")); };
    const auto before = written();

    Program second(profile);
    ASSERT_TRUE(waitUntil([&] { return second.hasEnded(); }, 60s));
    EXPECT_TRUE(second.endedWith(0)) << second.readAllStandardError().toStdString();
    EXPECT_EVENTUALLY(isIconified(), false);
    EXPECT_EVENTUALLY(window().isActive(), true);
    EXPECT_EQ(router().location(), "/home");
    waitForWorkToEnd();
    EXPECT_EQ(written(), before);
}

TEST_F(DesktopJourney, OfTwoProgramsStartedAtTheSameMomentOnAProfileOneRuns)
{
    for (int pair = 0; pair < 6; ++pair) {
        SCOPED_TRACE(pair);
        const auto profile = scratchPath(QString("pair %1").arg(pair));
        Program first(profile), second(profile);
        ASSERT_TRUE(waitUntil([&] { return first.hasEnded() || second.hasEnded(); }, 60s));
        auto& ended = first.hasEnded() ? first : second;
        auto& running = &ended == &first ? second : first;
        EXPECT_TRUE(ended.endedWith(0)) << ended.readAllStandardError().toStdString();
        ASSERT_EVENTUALLY(running.windows(), SizeIs(1));
        EXPECT_FALSE(running.hasEnded());
    }
}

/// Takes the profile's lock as its holder on another machine does, and holds it while the file is open.
std::unique_ptr<QFile> holdOnAnotherMachine(const QString& profile)
{
    QDir().mkpath(profile + "/support");
    auto lock = std::make_unique<QFile>(profile + "/support/" + ProfileHolder::lockName);
    const QByteArray lines = "4001\njorvex\nother\nmachine-b\nboot-1\n";
    if (!lock->open(QIODevice::WriteOnly) || lock->write(lines) != lines.size() || !lock->flush() ||
        ::flock(lock->handle(), LOCK_EX | LOCK_NB) != 0)
        return nullptr;
    return lock;
}

/// Closes, as its user does, the word that the profile of a start is in use: the start ends with status 1.
void closeTheWordThatItIsInUse(Program& start, const QString& message)
{
    xdotool(QString("windowactivate --sync %1 key --clearmodifiers Return").arg(message));
    ASSERT_TRUE(waitUntil([&] { return start.hasEnded(); }, 60s));
    EXPECT_TRUE(start.endedWith(1));
}

TEST_F(DesktopJourney, AProfileHeldOnAnotherMachineIsSaidToBeInUseAndLeftAlone)
{
    const auto profile = scratchPath("shared");
    const auto lock = holdOnAnotherMachine(profile);
    ASSERT_TRUE(lock);
    const auto before = filesAndContents(profile);

    Program start(profile);
    ASSERT_EVENTUALLY(start.windows(), SizeIs(1)) << start.readAllStandardError().toStdString();
    const auto message = start.windows().first();
    EXPECT_EQ(runProgram("xdotool", {"getwindowname", message}).trimmed(), "Jorvex");
    closeTheWordThatItIsInUse(start, message);
    EXPECT_EQ(filesAndContents(profile), before);
}

TEST_F(DesktopJourney, AStartOnAProfileWhoseProgramDoesNotAnswerSaysSoAndFailsHavingWrittenNothing)
{
    const auto profile = scratchPath("stopped");
    Program stopped(profile);
    ASSERT_EVENTUALLY(stopped.windows(), SizeIs(1)) << stopped.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(pid_t(stopped.processId()), SIGSTOP), 0);
    const auto before = filesAndContents(profile);

    Program start(profile);
    // It waits for the holder's answer as long as a holder that is starting may take to give one.
    ASSERT_TRUE(waitUntil([&] { return !start.windows().isEmpty() || start.hasEnded(); }, 60s));
    ASSERT_THAT(start.windows(), SizeIs(1)) << start.readAllStandardError().toStdString();
    const auto message = start.windows().first();
    EXPECT_EQ(runProgram("xdotool", {"getwindowname", message}).trimmed(), "Jorvex");
    closeTheWordThatItIsInUse(start, message);
    // Still stopped, the program on the profile has written nothing either.
    EXPECT_EQ(filesAndContents(profile), before);
    ::kill(pid_t(stopped.processId()), SIGCONT);
}

/// How a window of another program looks: its ground, taken at a corner, and whether its text stands out
/// from it.
QString lookOf(const QString& window)
{
    const auto picture = QGuiApplication::primaryScreen()->grabWindow(window.toULongLong()).toImage();
    if (picture.isNull())
        return "not drawn";
    const int ground = picture.pixelColor(2, 2).lightness();
    int darkest = 255, brightest = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int lightness = picture.pixelColor(x, y).lightness();
            darkest = std::min(darkest, lightness);
            brightest = std::max(brightest, lightness);
        }
    }
    if (ground < 48 && brightest > 200)
        return "light on dark";
    if (ground > 208 && darkest < 96)
        return "dark on light";
    return QString("unreadable: ground %1, from %2 to %3").arg(ground).arg(darkest).arg(brightest);
}

TEST_F(DesktopJourney, TheWordThatAProfileIsInUseElsewhereTakesTheLookThatItsUserChose)
{
    const struct {
        const char* preferences;
        const char* look;
    } cases[] = {
        {"theme_mode=dark\napp_language=en\n", "light on dark"},
        {"theme_mode=light\n", "dark on light"},
        // The desktop's look is not known yet this early; the test's desktop has no dark one anyway.
        {"theme_mode=system\n", "dark on light"},
    };
    for (const auto& [preferences, look] : cases) {
        SCOPED_TRACE(preferences);
        const auto profile = scratchPath(QString("held in the look %1").arg(look));
        QDir().mkpath(profile + "/support");
        QFile settings(profile + "/support/preferences.ini");
        const auto text = QByteArray("[General]\n") + preferences;
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly) && settings.write(text) == text.size());
        settings.close();
        const auto lock = holdOnAnotherMachine(profile);
        ASSERT_TRUE(lock);
        const auto before = filesAndContents(profile);

        Program start(profile);
        ASSERT_EVENTUALLY(start.windows(), SizeIs(1)) << start.readAllStandardError().toStdString();
        const auto message = start.windows().first();
        EXPECT_EVENTUALLY(lookOf(message), look);
        closeTheWordThatItIsInUse(start, message);
        EXPECT_EQ(filesAndContents(profile), before);
    }
}

TEST_F(DesktopJourney, AStartAsTheProgramOnTheProfileQuitsShowsItsOwnWindowOnceThatOneHasGone)
{
    const auto profile = scratchPath("quitting");
    const auto support = profile + "/support";
    QDir().mkpath(support);
    // The program on the profile, quitting: its event loop has ended, so it stops listening with this start's
    // request unanswered, and then gives up its lock.
    ProfileLock lock(support + '/' + ProfileHolder::lockName);
    ASSERT_TRUE(lock.tryLock());
    QLocalServer quitting;
    ASSERT_TRUE(quitting.listen(ProfileHolder::serverName(support)));

    Program start(profile);
    ASSERT_TRUE(quitting.waitForNewConnection(60'000)) << start.readAllStandardError().toStdString();
    quitting.close();
    lock.unlock();

    ASSERT_EVENTUALLY(start.windows(), SizeIs(1)) << start.readAllStandardError().toStdString();
    EXPECT_FALSE(start.hasEnded());
}

TEST_F(DesktopJourney, AStartWhileTheProgramQuitsDuringASignOutWaitsAndRunsOnceTheProfileIsLetGo)
{
    signIn("alice");
    // The sign-out waits for the server, and the quit, asked for as SIGTERM and the tray's Exit ask for it,
    // waits for the sign-out.
    server.faults().hold("POST /auth/logout");
    authServiceProvider().signOutDevice();
    ASSERT_EVENTUALLY(server.faults().heldCount(), 1);
    module().quit();
    expectAStartDuringTheQuitToRunOnceTheProfileIsLetGo();
}

/// The names that go from the folders, in the order in which they go, from when it is made on.
class Removals {
public:
    explicit Removals(const QStringList& folders) : file_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const auto& folder : folders)
            if (::inotify_add_watch(file_, QFile::encodeName(folder).constData(), IN_DELETE) < 0)
                throw std::runtime_error("the folder cannot be watched");
    }
    ~Removals() { ::close(file_); }
    Removals(const Removals&) = delete;
    Removals& operator=(const Removals&) = delete;

    QStringList names()
    {
        alignas(inotify_event) char events[64 * 1024];
        for (ssize_t length; (length = ::read(file_, events, sizeof events)) > 0;) {
            for (ssize_t at = 0; at < length;) {
                const auto& event = *reinterpret_cast<const inotify_event*>(events + at);
                if (event.len > 0)
                    names_ << QString::fromUtf8(event.name);
                at += ssize_t(sizeof(inotify_event) + event.len);
            }
        }
        return names_;
    }

private:
    int file_;
    QStringList names_;
};

TEST_F(DesktopJourney, AProgramThatQuitsGivesUpItsProfileOnlyOnceItHasClosedAllOfIt)
{
    const auto profile = scratchPath("closing");
    const auto support = profile + "/support";
    Program program(profile);
    ASSERT_EVENTUALLY(program.windows(), SizeIs(1)) << program.readAllStandardError().toStdString();
    ASSERT_TRUE(QFile::exists(support + "/data/default.sqlite.lock"));
    ASSERT_TRUE(QFile::exists(support + '/' + ProfileHolder::lockName));
    Removals removals({support, support + "/data"});

    // A quit by SIGTERM, as by the tray.
    program.terminate();
    ASSERT_TRUE(waitUntil([&] { return program.hasEnded(); }, 60s));
    EXPECT_TRUE(program.endedWith(0)) << program.readAllStandardError().toStdString();
    // A later start takes the profile as soon as its lock has gone: by then nothing of it may still be open
    // or waiting to be written, the store above all.
    const auto gone = removals.names();
    EXPECT_THAT(gone, Contains("default.sqlite.lock"));
    ASSERT_THAT(gone, Not(IsEmpty()));
    EXPECT_EQ(gone.last(), QString(ProfileHolder::lockName)) << gone.join(", ").toStdString();
}

TEST_F(DesktopJourney, OnlyTheAccountsOwnToastsOpenAnything)
{
    signInWithChat();
    for (const auto& payload : {encodeChatNotification(chatId, "private", server.userId("bob")),
                                QString("call:7"), QString("not-in-the-inbox"), QString()}) {
        handleNotificationTap(payload);
        EXPECT_EQ(openChatId(), "") << qPrintable(payload);
    }

    router().push("/settings/about");
    handleNotificationTap(chatId);
    handleNotificationTap(chatId);
    EXPECT_THAT(router().location().toStdString(), StartsWith("/chat/" + chatId.toStdString()));
    EXPECT_EQ(router().navigator()->depth(), 3);
    EXPECT_EQ(openChatId(), "");
}

TEST_F(DesktopJourney, ACallsToastIsReplacedAndWithdrawn)
{
    startClient();
    auto& toasts = desktopNotificationServiceProvider();
    toasts.showIncomingCallNotification("Bob", false, "call:1");
    toasts.showIncomingCallNotification("Carol", true, "call:2");
    toasts.showMessageNotification("Bob", "Pick up", "chat");
    ASSERT_EVENTUALLY(panel->notifications.size(), 2);
    EXPECT_EQ(panel->notifications.first().title, "Incoming video call");
    EXPECT_EQ(panel->notifications.first().body, "Carol is calling you");

    toasts.cancelCallNotification();
    ASSERT_EVENTUALLY(panel->notifications.size(), 1);
    EXPECT_EQ(panel->notifications.first().body, "Pick up");
}

TEST_F(DesktopJourney, TheTrayFollowsTheShellAndTheLanguageAndQuits)
{
    startClient();
    waitForTray();
    EXPECT_EQ(panel->iconSizes(), 3);
    EXPECT_THAT(panel->menu(), ElementsAre("Open Jorvex", "-", "Exit"));
    signIn("alice");
    EXPECT_THAT(panel->menu(),
                ElementsAre("Open Jorvex", "-", "Notification Settings", "About Jorvex", "Exit"));

    panel->clickIcon();
    EXPECT_EVENTUALLY(isIconified(), true);
    panel->choose("About Jorvex");
    EXPECT_EVENTUALLY(isIconified(), false);
    EXPECT_EQ(desktopSelectionProvider().panel().panelType, DesktopPanelType::settingsAbout);

    // A panel that starts again gets the icon back.
    panel.emplace();
    waitForTray();
    await(authServiceProvider().logout());
    setLanguage(AppLanguage::zhTW);
    EXPECT_EVENTUALLY(panel->menu(), ElementsAre("打開Jorvex", "-", "退出"));
    panel->choose("退出");
    EXPECT_FALSE(window().isVisible());
}

TEST_F(DesktopJourney, WithoutATrayClosingQuits)
{
    panel.reset();
    signIn("alice");
    EXPECT_TRUE(window().close());
}

TEST_F(DesktopJourney, TheWindowComesBackAsItWasLeft)
{
    const auto move = [&](const QString& commands) { xdotool(commands.arg(window().winId())); };
    startClient();
    EXPECT_EQ(window().size(), QSize(430, 620));
    signIn("alice");
    EXPECT_EVENTUALLY(window().size(), QSize(1200, 800));

    move("windowsize --sync %1 900 700 windowmove --sync %1 100 60");
    // Each account keeps its own.
    ASSERT_EVENTUALLY(preferencesProvider().number("account/" + server.userId("alice") + "/window_x"),
                      Optional(AllOf(Ge(90), Le(120))));
    const auto chosen = window().geometry();
    window().showMaximized();
    ASSERT_EVENTUALLY(window().width(), 1600);

    await(authServiceProvider().logout());
    EXPECT_EVENTUALLY(window().size(), QSize(430, 620));
    signIn("alice");
    EXPECT_EVENTUALLY(window().width(), 1600);
    window().showNormal();
    EXPECT_EVENTUALLY(window().geometry(), chosen);
}

// Also run at 150%, 175% and 200%, where the display is 1067 by 667, 914 by 571 and 800 by 500, and with a
// place that a larger display left.
TEST_F(DesktopJourney, TheComposerAndMeAreWithinReach)
{
    const auto display = QGuiApplication::primaryScreen()->availableGeometry();
    preferencesProvider().setNumber("window_x", display.right() - 100);
    preferencesProvider().setNumber("window_y", display.bottom() - 100);
    signInWithChat();
    openChat("Bob");
    // Where the window and its display overlap, in the window's own coordinates.
    const auto reach = [&] {
        return window()
            .screen()
            ->availableGeometry()
            .intersected(window().geometry())
            .translated(-window().position());
    };
    for (const auto* target : {"composerInput", "Me"}) {
        SCOPED_TRACE(target);
        EXPECT_EVENTUALLY(reach().contains(rectOf(target).toAlignedRect()), true);
    }
}

// Also run at twice the scale. A laptop's display of 1440 by 900 pixels is then 720 by 450, and a window
// on it lower still by the panels around it.
TEST_F(DesktopJourney, ALowWindowShowsTheLinesOfADraftAndTheLabelsOfTheRailWhole)
{
    signInWithChat();
    window().setMinimumSize({});
    resize(720, 450);
    openChat("Bob");
    QStringList lines;
    for (int number = 1; number <= 6; ++number) {
        lines.append(QString("Line %1 of the draft").arg(number));
        if (number > 1)
            press(Qt::Key_Return, Qt::ShiftModifier);
        type(lines.last());
    }
    auto& editor = item("composerInput");
    const auto& area = *editor.parentItem()->parentItem();
    const auto lineHeight = editor.property("contentHeight").toReal() / lines.size();
    // The part of the item that shows: what every clipping item around it leaves of it, in the window.
    const auto showingPart = [](const QQuickItem& item, QRectF rect) {
        auto shown = item.mapRectToScene(rect);
        for (const auto* around = item.parentItem(); around; around = around->parentItem()) {
            if (around->clip())
                shown &= around->mapRectToScene(around->boundingRect());
        }
        return shown;
    };

    for (const auto height : {450, 430, 390}) {
        SCOPED_TRACE(height);
        resize(720, height);
        screenshots(QString("composer-six-lines-%1").arg(height));
        // The text area grows as far as it may, then scrolls, and the lines that show are whole.
        const auto highest = 0.46 * height - 100;
        EXPECT_GT(area.height(), highest - lineHeight);
        EXPECT_LE(area.height(), highest);
        int shown = 0;
        int position = 0;
        for (const auto& line : lines) {
            SCOPED_TRACE(line.toStdString());
            QRectF start;
            QMetaObject::invokeMethod(&editor, "positionToRectangle", Q_RETURN_ARG(QRectF, start),
                                      Q_ARG(int, position));
            position += line.size() + 1;
            const auto part = showingPart(editor, {0, start.top(), editor.width(), start.height()});
            if (part.isEmpty())
                continue;
            ++shown;
            EXPECT_GE(part.height(), start.height() - 1) << "cut";
        }
        EXPECT_EQ(shown, int(highest / lineHeight));
        EXPECT_TRUE(showingPart(editor, editor.property("cursorRectangle").toRectF()).isValid());

        for (const auto language : {AppLanguage::en, AppLanguage::zhCN}) {
            setLanguage(language);
            QList<QQuickItem*> within{&item("rail")};
            for (qsizetype index = 0; index < within.size(); ++index)
                within.append(within[index]->childItems());
            int labels = 0;
            for (const auto* button : within) {
                if (!button->isVisible() ||
                    !QByteArrayView(button->metaObject()->className()).startsWith("NavRailItem"))
                    continue;
                for (const auto* label : button->childItems()) {
                    if (!QByteArrayView(label->metaObject()->className()).startsWith("Label"))
                        continue;
                    SCOPED_TRACE(label->property("text").toString().toStdString());
                    ++labels;
                    const auto rect = label->mapRectToScene(label->boundingRect());
                    EXPECT_TRUE(button->mapRectToScene(button->boundingRect()).contains(rect));
                    EXPECT_EQ(showingPart(*label, label->boundingRect()), rect) << "cut";
                }
            }
            EXPECT_EQ(labels, 6);
        }
        setLanguage(AppLanguage::en);
    }
}

TEST_F(DesktopJourney, ThePreviewSettingIsSyncedOnlyForASessionThatLasts)
{
    startClient();
    Clock::freeze();
    ServerTest::signIn("alice");
    await(authServiceProvider().logout());
    Clock::advance(1s);
    ServerTest::signIn("alice");
    Clock::advance(1s);
    settle();
    EXPECT_THAT(loggedLines().filter("register() called"), IsEmpty());

    Clock::advance(1s);
    EXPECT_EVENTUALLY(server.requestCount("GET /user/push-settings"), 1);
    EXPECT_EQ(server.requestCount("/user/push-token"), 0);
}

} // namespace
} // namespace jorvex
