#include "channel/Allocator.h"
#include "host/channels/DetachedWork.h"
#include "host/platform/Desktop.h"
#include "host/window/HostWindow.h"
#include "host/window/SceneGraphChoice.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

using namespace jorvex::host;

namespace {

int run(const SceneGraphChoice& renderer)
{
    HostWindow window;
    renderer.learnFrom(window);
    if (!window.start(QCoreApplication::applicationDirPath() + "/data", QCoreApplication::arguments().mid(1)))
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
