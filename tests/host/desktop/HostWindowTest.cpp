/*
 * Runs the real executable as a child process and checks its start, closing, termination signals,
 * theme changes and choice of renderer. What happens inside is read from the lines the probe
 * module prints, the rest from xdotool, xprop, exit codes and the error output. askToClose plays
 * the window manager, and SettingsPortal plays the settings service on the session bus, where both
 * the test and the child look for it. startWithProbe waits for the probe's window to show, so that
 * the requests sent afterwards have a window to reach.
 */
#include "host/desktop/HostProcess.h"
#include "host/window/SceneGraphChoice.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <xcb/xcb.h>

#include <csignal>

namespace jorvex::host {
namespace {

/// The desktop's settings service, as far as the colour scheme goes.
class SettingsPortal : public QDBusVirtualObject {
public:
    explicit SettingsPortal(bool dark) : dark_(dark)
    {
        // The object is registered before the name, so whoever sees the service finds it able to
        // answer; the destructor takes the name away first.
        bus_.registerVirtualObject(path, this);
        bus_.registerService(service);
    }

    ~SettingsPortal() override
    {
        bus_.unregisterService(service);
        bus_.unregisterObject(path);
    }

    void setDark(bool dark)
    {
        // Stored before the signal goes out, so that a Read prompted by it gets the new value.
        dark_ = dark;
        bus_.send(QDBusMessage::createSignal(path, "org.freedesktop.portal.Settings", "SettingChanged")
                  << "org.freedesktop.appearance" << "color-scheme" << scheme());
    }

private:
    static constexpr char service[] = "org.freedesktop.portal.Desktop";
    static constexpr char path[] = "/org/freedesktop/portal/desktop";

    // The portal's values are 1 for dark and 2 for light, as unsigned integers.
    QVariant scheme() const { return QVariant::fromValue(QDBusVariant(dark_ ? 1u : 2u)); }
    QString introspect(const QString&) const override { return {}; }
    // The reply to Read is a variant within a variant: scheme() already holds one and is wrapped
    // again. For other calls this returns false, and Qt then answers with an error.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override
    {
        return message.member() == "Read" &&
               bus.send(message.createReply(QVariant::fromValue(QDBusVariant(scheme()))));
    }

    QDBusConnection bus_ = QDBusConnection::sessionBus();
    std::atomic<bool> dark_;
};

// The anchors keep out windows whose title merely contains the name. Without a match the result is
// empty.
QString mainWindowId()
{
    return runProgram("xdotool", {"search", "--onlyvisible", "--name", "^Jorvex$"}).trimmed();
}

// Blocks until the server replies. The atom is created if it does not exist yet, and XCB_ATOM_NONE
// means that the request failed.
xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, strlen(name), name), nullptr),
        &free);
    return atom ? atom->atom : XCB_ATOM_NONE;
}

/// Asks a window to close, as the window manager does for its close button and its key for closing. The
/// test asks itself, so that the request does not depend on what the window manager takes for the window
/// in front, and it waits for the X server to have taken the request before it lets go of its connection.
void askToClose(const QString& windowId)
{
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    // A failed ASSERT leaves this function alone; the calling test goes on.
    ASSERT_EQ(xcb_connection_has_error(connection.get()), 0);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 makes the data count as 32-bit values: first the atom of the request, then the
    // time.
    message.format = 32;
    message.window = windowId.toUInt();
    message.type = atomNamed(connection.get(), "WM_PROTOCOLS");
    message.data.data32[0] = atomNamed(connection.get(), "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the X server delivers the event to the client that created the
    // window.
    const auto sent = xcb_send_event_checked(connection.get(), 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                                             reinterpret_cast<const char*>(&message));
    const std::unique_ptr<xcb_generic_error_t, decltype(&free)> error(
        xcb_request_check(connection.get(), sent), &free);
    // The message is built just when the check fails, so error is not null there.
    EXPECT_FALSE(error) << "the X server refused the request with error " << int(error->error_code);
}

TEST(HostWindow, RunsTheModuleUntilItLetsTheWindowClose)
{
    HostProcess host;
    host.startWithProbe({"--veto-close", "两个 words"});
    // One --veto-close gives the probe one refusal, so of the two close requests below the first
    // is vetoed and the second ends the host.
    EXPECT_EVENTUALLY(host.lines(), ElementsAre("arguments --veto-close|两个 words", "served", "opacity 1"));
    EXPECT_THAT(runProgram("xdotool", {"getwindowgeometry", mainWindowId()}).toStdString(),
                HasSubstr("430x620"));

    // The maps file lists the libraries loaded at this moment and goes away with the process, so
    // it is read before the closing.
    QFile libraries(QString("/proc/%1/maps").arg(host.processId()));
    ASSERT_TRUE(libraries.open(QIODevice::ReadOnly));
    EXPECT_THAT(libraries.readAll().toStdString(), Not(ContainsRegex("libavcodec|libtesseract")));

    askToClose(mainWindowId());
    ASSERT_EVENTUALLY(host.lines(), Contains("vetoed"));
    askToClose(mainWindowId());
    ASSERT_EVENTUALLY(host.state(), Eq(QProcess::NotRunning));
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().constData();
    // The probe prints this from its destructor, so the module was destroyed before the process
    // ended.
    EXPECT_EQ(host.lastLine(), "stopped");
}

TEST(HostWindow, EndsOnceTheModuleHasStoppedWhateverALibraryLeftForTheExit)
{
    HostProcess host;
    // The probe now registers an exit handler that never returns. A normal end with code 0
    // therefore means that the host did not wait for that handler.
    host.startWithProbe({"--hang-at-exit"});
    askToClose(mainWindowId());
    ASSERT_EVENTUALLY(host.state(), Eq(QProcess::NotRunning));
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0);
    EXPECT_EQ(host.lastLine(), "stopped");
}

TEST(HostWindow, AsksTheModuleToEndWhenTheSystemAsksAndEndsAtOnceWhenAskedAgain)
{
    for (const bool stays : {false, true}) {
        SCOPED_TRACE(stays ? "the module stays" : "the module ends");
        HostProcess host;
        host.startWithProbe(stays ? QStringList{"--stay-on-quit"} : QStringList{});
        ::kill(pid_t(host.processId()), SIGTERM);
        ASSERT_EVENTUALLY(host.lines(), Contains("quit"));
        if (stays) {
            // Gives a host that would wrongly end the time to do so before its state is checked.
            settle();
            EXPECT_EQ(host.state(), QProcess::Running);
            ::kill(pid_t(host.processId()), SIGTERM);
            ASSERT_EVENTUALLY(host.state(), Eq(QProcess::NotRunning));
            // QProcess reports death by a signal as a crash, so this tells that the second SIGTERM
            // killed the process instead of closing it in order.
            EXPECT_EQ(host.exitStatus(), QProcess::CrashExit);
        } else {
            ASSERT_EVENTUALLY(host.state(), Eq(QProcess::NotRunning));
            EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(host.exitCode(), 0);
            EXPECT_EQ(host.lastLine(), "stopped");
        }
    }
}

TEST(HostWindow, FailsWithoutItsModule)
{
    HostProcess host;
    // start() alone does not link the probe to data/app.so, so the host finds no module there.
    host.start();
    ASSERT_TRUE(host.waitForFinished());
    EXPECT_EQ(host.exitCode(), 1);
    EXPECT_THAT(host.readAllStandardError().toStdString(), HasSubstr("data/app.so"));
}

TEST(HostWindow, FollowsTheSystemTheme)
{
    // This must come before the portal exists: with no service to answer, the preference is
    // unknown rather than light.
    EXPECT_EQ(Desktop::create()->prefersDark(), std::nullopt);
    SettingsPortal portal(true);
    EXPECT_EVENTUALLY(Desktop::create()->prefersDark(), Optional(true));

    HostProcess host;
    host.startWithProbe();
    const auto titleBar = [] {
        return runProgram("xprop", {"-id", mainWindowId(), "_GTK_THEME_VARIANT"}).toStdString();
    };
    // The portal starts out dark, so light comes first and both steps are real changes.
    for (const QString theme : {"light", "dark"}) {
        portal.setDark(theme == "dark");
        EXPECT_EVENTUALLY(host.lastLine(), Eq(theme));
        EXPECT_EVENTUALLY(titleBar(), HasSubstr(theme.toStdString()));
    }
}

TEST(HostWindow, DrawsWithTheSoftwareRendererWhereOpenGLIsARasterizer)
{
    // This display's OpenGL is Mesa's rasterizer.
    const QTemporaryDir profile;
    QDir(profile.path()).mkdir("cache");
    const auto rendererOf = [&](const QString& backend) {
        auto environment = QProcessEnvironment::systemEnvironment();
        // A value inherited from the test run would settle the backend in place of the host's own
        // choice.
        environment.remove("QT_QUICK_BACKEND");
        if (!backend.isEmpty())
            environment.insert("QT_QUICK_BACKEND", backend);
        environment.insert("JORVEX_PROFILE_DIR", profile.path());
        environment.insert("QT_LOGGING_RULES", "qt.scenegraph.general=true");
        HostProcess host;
        host.setProcessEnvironment(environment);
        host.startWithProbe();
        QByteArray log;
        // Each read empties the process's buffer, so the pieces are gathered until the backend is
        // named.
        waitUntil([&] { return (log += host.readAllStandardError()).contains("backend"); });
        return log.contains("Loading backend software") ? "software"
               : log.contains("backend OpenGL")         ? "opengl"
                                                        : log.constData();
    };
    const auto remembered = [&] {
        QFile memory(profile.filePath("cache/renderer"));
        return memory.open(QIODevice::ReadOnly) ? SeenRenderer::parse(memory.readAll()).name : QString();
    };

    // The order matters. The first start has no memory, draws with OpenGL and leaves the
    // renderer's name behind; the second finds llvmpipe there and turns to software; the third
    // shows that an explicit setting wins over the memory.
    EXPECT_STREQ(rendererOf({}), "opengl");
    EXPECT_THAT(remembered().toStdString(), HasSubstr("llvmpipe"));
    EXPECT_STREQ(rendererOf({}), "software");
    EXPECT_STREQ(rendererOf("rhi"), "opengl");
}

} // namespace
} // namespace jorvex::host
