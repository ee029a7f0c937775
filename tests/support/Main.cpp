#include "channel/Allocator.h"
#include "core/i18n/AppLanguage.h"
#include "support/Testing.h"

#include <QGuiApplication>
#include <QMutex>
#include <QTemporaryFile>

#include <openssl/crypto.h>

#include <iostream>

namespace jorvex {
namespace {

QMutex logMutex;
QStringList lines;

/// Keeps the log for the report of a failed test, and fails the test for what only a defect can cause.
void record(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    static const QRegularExpression defect(
        R"(\.qml:\d+|^\[Uncaught\]|^\[Router\]|^QObject::|^QQml|^<Unknown File>|^QNetworkReplyImplPrivate::)");
    const auto line = qFormatLogMessage(type, context, message);
    {
        const QMutexLocker lock(&logMutex);
        lines.append(message);
    }
    if (type == QtFatalMsg || qEnvironmentVariableIsSet("JORVEX_TEST_LOG"))
        std::cerr << line.toStdString() << '\n';
    if (type != QtDebugMsg && type != QtInfoMsg && message.contains(defect))
        ADD_FAILURE() << line.toStdString();
}

class Housekeeping : public EmptyTestEventListener {
    void OnTestStart(const TestInfo&) override
    {
        Clock::reset();
        setCurrentLanguage(AppLanguage::en);
        forgetLoggedLines();
    }

    void OnTestEnd(const TestInfo& test) override
    {
        if (test.result()->Failed())
            std::cerr << "Log of the failed test:\n"
                      << loggedLines().join('\n').right(6000).toStdString() << '\n';
    }
};

} // namespace

QStringList loggedLines()
{
    const QMutexLocker lock(&logMutex);
    return lines;
}

void forgetLoggedLines()
{
    const QMutexLocker lock(&logMutex);
    lines.clear();
}

} // namespace jorvex

/// What libraries keep until the process ends: the software renderer's textures, the start-up data of
/// GStreamer and its plug-ins, PulseAudio's connection, and the messages that QDBusArgument::asVariant reads.
/// GStreamer's Vulkan plug-in, when the device monitor loads it, leaves a string printed by GLib in a library
/// that is unloaded again, so that no frame but the printing names it.
extern "C" Q_DECL_EXPORT const char* __lsan_default_suppressions()
{
    return "leak:QSGTexture::QSGTexture\n"
           "leak:__vasprintf_internal\n"
           "leak:libglib-2.0.so\n"
           "leak:libsrt-gnutls.so\n"
           "leak:libpulse.so\n"
           "leak:libQt6DBus.so\n"
           // OpenSSL keeps an error queue and random generators for each thread and frees them when
           // the thread ends; a DTLS thread of GStreamer's that is still ending at the process's end
           // leaves them.
           "leak:libgstdtls.so\n"
           "leak:libdbus-1.so\n"
           // The QML engine's record of each row of the toolkit's drawn file dialog that a screen reader was
           // told of, which the check finds left at the end, though not when it unwinds allocations slowly.
           // Only the record is passed over: a QML object that leaks is still told by its own allocation.
           "leak:QQmlData::createQQmlData\n"
           // What the platform's GLX integration sets up for a window that shows video frames, it keeps
           // until the process ends.
           "leak:libqxcb-glx-integration.so\n"
           // A GStreamer plug-in formats a text through GLib and is unloaded before the end; the quick
           // unwinder then stops at the unloaded module and never reaches GLib.
           "leak:__vasprintf_internal\n"
           // The sanitizers' own test, which leaks here on purpose to see that a function's name matches.
           "leak:jorvex::leakNamedInTheSuppressions\n";
}

int main(int argc, char** argv)
{
    // As the application's own process does, before any thread starts.
    jorvex::channel::boundAllocatorArenas();
    // The media's DTLS threads may still be ending as the process does, inside OpenSSL's state of their own;
    // OpenSSL's clean-up at the exit would free that state under them. The system takes it all back anyway.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    // A test touches the user's display, sound, session bus or keyring only if its launcher made private
    // ones.
    QTemporaryFile screens;
    screens.open();
    screens.write(
        R"({"screens": [{"name": "", "width": 1600, "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM",
            qEnvironmentVariable("JORVEX_TEST_PLATFORM", "offscreen:configfile=" + screens.fileName())
                .toLocal8Bit());
    qputenv("DBUS_SESSION_BUS_ADDRESS", qEnvironmentVariable("JORVEX_TEST_BUS", "disabled:").toLocal8Bit());
    qputenv("PULSE_SERVER", qEnvironmentVariable("JORVEX_TEST_AUDIO", "unix:/nonexistent").toLocal8Bit());
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    qputenv("LC_ALL", "C.UTF-8");

    const QGuiApplication application(argc, argv);
    qInstallMessageHandler(jorvex::record);
    testing::UnitTest::GetInstance()->listeners().Append(new jorvex::Housekeeping);
    return RUN_ALL_TESTS();
}
