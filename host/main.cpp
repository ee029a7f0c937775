#include "channel/Allocator.h"
#include "channel/AppModule.h"
#include "host/platform/Desktop.h"
#include "host/window/HostWindow.h"
#include "host/window/SceneGraphChoice.h"

#include <QGuiApplication>
#include <QLibrary>

#include <cstdio>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JORVEX_CHECKS_LEAKS
#include <sanitizer/lsan_interface.h>
#endif
#endif

using namespace jorvex::host;

namespace {

/// A start on a profile that another program holds ends here, before the window is made. None where this
/// process holds it.
std::optional<int> exitOfAHeldProfile(const QString& dataFolder)
{
    const auto claim = reinterpret_cast<jorvex::channel::ClaimEntry>(
        QLibrary(dataFolder + "/app.so").resolve(jorvex::channel::claimEntryName));
    if (!claim)
        return std::nullopt;
    switch (claim()) {
    case jorvex::channel::ProfileClaim::held:
        return std::nullopt;
    case jorvex::channel::ProfileClaim::shownByItsHolder:
        return EXIT_SUCCESS;
    case jorvex::channel::ProfileClaim::heldElsewhere:
        break;
    }
    return EXIT_FAILURE;
}

int run(const SceneGraphChoice& renderer)
{
    const auto dataFolder = QCoreApplication::applicationDirPath() + "/data";
    if (const auto exitCode = exitOfAHeldProfile(dataFolder))
        return *exitCode;
    HostWindow window;
    renderer.learnFrom(window);
    if (!window.start(dataFolder, QCoreApplication::arguments().mid(1)))
        return EXIT_FAILURE;
    // Not quit(), which any other window could veto.
    QObject::connect(&window, &HostWindow::closed, [] { QCoreApplication::exit(EXIT_SUCCESS); });
    return QGuiApplication::exec();
}

/// The application, from its object to its end; what it holds of its own is written and let go by the return.
int runApplication(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName("jorvex");
    QGuiApplication::setDesktopFileName("com.jvx.jorvex");
    // Only the main window ends the process, and it may be hidden while another one closes.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    guardAccessibility();
    SceneGraphChoice renderer(SceneGraphChoice::defaultMemoryFile());
    renderer.apply();
    return run(renderer);
}

} // namespace

int main(int argc, char** argv)
{
    jorvex::channel::boundAllocatorArenas();
    attachConsole();
    const int exitCode = runApplication(argc, argv);
    // What the libraries leave for the exit is not waited for. The toolkit's sound engine drops its
    // connection to the sound server there without the lock that the connection's thread holds, which now
    // and then crashed a program that had already quit, or left it hanging with nothing shown. Nobody waits
    // for a detached worker either, and static objects must not be destroyed beneath one.
#if defined(JORVEX_CHECKS_LEAKS)
    // The leak check that the sanitizer would make at the exit.
    __lsan_do_leak_check();
#endif
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
