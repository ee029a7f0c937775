#include "channel/Allocator.h"
#include "channel/AppModule.h"
#include "host/channels/DetachedWork.h"
#include "host/platform/Desktop.h"
#include "host/window/HostWindow.h"
#include "host/window/SceneGraphChoice.h"

#include <QGuiApplication>
#include <QLibrary>

#include <cstdio>
#include <cstdlib>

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

} // namespace

int main(int argc, char** argv)
{
    jorvex::channel::boundAllocatorArenas();
    attachConsole();
    const QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName("jorvex");
    QGuiApplication::setDesktopFileName("com.jvx.jorvex");
    // Only the main window ends the process, and it may be hidden while another one closes.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    guardAccessibility();
    SceneGraphChoice renderer(SceneGraphChoice::defaultMemoryFile());
    renderer.apply();

    const int exitCode = run(renderer);
    if (isDetachedWorkRunning()) {
        // Nobody waits for a worker, and static objects must not be destroyed beneath one.
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    return exitCode;
}
