#include "host/desktop/HostProcess.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

namespace jorvex::host {
namespace {

/// The desktop's settings service, as far as the colour scheme goes.
class SettingsPortal : public QDBusVirtualObject {
public:
    explicit SettingsPortal(bool dark) : dark_(dark)
    {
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
        dark_ = dark;
        bus_.send(QDBusMessage::createSignal(path, "org.freedesktop.portal.Settings", "SettingChanged")
                  << "org.freedesktop.appearance" << "color-scheme" << scheme());
    }

private:
    static constexpr char service[] = "org.freedesktop.portal.Desktop";
    static constexpr char path[] = "/org/freedesktop/portal/desktop";

    QVariant scheme() const { return QVariant::fromValue(QDBusVariant(dark_ ? 1u : 2u)); }
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override
    {
        return message.member() == "Read" &&
               bus.send(message.createReply(QVariant::fromValue(QDBusVariant(scheme()))));
    }

    QDBusConnection bus_ = QDBusConnection::sessionBus();
    std::atomic<bool> dark_;
};

QString mainWindowId()
{
    return runProgram("xdotool", {"search", "--onlyvisible", "--name", "^Jorvex$"}).trimmed();
}

TEST(HostWindow, RunsTheModuleUntilItLetsTheWindowClose)
{
    HostProcess host;
    host.startWithProbe({"--veto-close", "两个 words"});
    EXPECT_EVENTUALLY(host.lines(), ElementsAre("arguments --veto-close|两个 words", "served", "opacity 1"));
    EXPECT_THAT(runProgram("xdotool", {"getwindowgeometry", mainWindowId()}).toStdString(),
                HasSubstr("430x620"));

    QFile libraries(QString("/proc/%1/maps").arg(host.processId()));
    ASSERT_TRUE(libraries.open(QIODevice::ReadOnly));
    EXPECT_THAT(libraries.readAll().toStdString(), Not(ContainsRegex("libavcodec|libtesseract")));

    xdotool("windowactivate --sync " + mainWindowId() + " key alt+F4");
    ASSERT_EVENTUALLY(host.lines(), Contains("vetoed"));
    xdotool("key alt+F4");
    ASSERT_EVENTUALLY(host.state(), Eq(QProcess::NotRunning));
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().constData();
    EXPECT_EQ(host.lines().last(), "stopped");
}

TEST(HostWindow, FailsWithoutItsModule)
{
    HostProcess host;
    host.start();
    ASSERT_TRUE(host.waitForFinished());
    EXPECT_EQ(host.exitCode(), 1);
    EXPECT_THAT(host.readAllStandardError().toStdString(), HasSubstr("data/app.so"));
}

TEST(HostWindow, FollowsTheSystemTheme)
{
    EXPECT_EQ(Desktop::create()->prefersDark(), std::nullopt);
    SettingsPortal portal(true);
    EXPECT_EVENTUALLY(Desktop::create()->prefersDark(), Optional(true));

    HostProcess host;
    host.startWithProbe();
    const auto titleBar = [] {
        return runProgram("xprop", {"-id", mainWindowId(), "_GTK_THEME_VARIANT"}).toStdString();
    };
    for (const QString theme : {"light", "dark"}) {
        portal.setDark(theme == "dark");
        EXPECT_EVENTUALLY(host.lines().last(), Eq(theme));
        EXPECT_EVENTUALLY(titleBar(), HasSubstr(theme.toStdString()));
    }
}

} // namespace
} // namespace jorvex::host
