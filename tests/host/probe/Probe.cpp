// An application module that prints what its host does to it, and takes dropped files.
#include "channel/AppModule.h"
#include "channel/Names.h"

#include <QMimeData>

#include <unistd.h>

#include <cstdlib>
#include <iostream>

namespace {

using namespace jorvex::channel;

// std::endl flushes. Into a pipe the output would otherwise stay buffered, and a test waiting for
// a line while the probe runs would not see it.
void report(const QString& line)
{
    std::cout << line.toStdString() << std::endl;
}

// Holds a reference to the host's window, which must therefore outlive the probe.
class Probe : public QObject, public AppModule {
public:
    explicit Probe(const Embedding& host)
        : window_(host.window),
          vetoes_(host.arguments.count("--veto-close")),
          closesOnQuit_(!host.arguments.contains("--stay-on-quit"))
    {
        report("arguments " + host.arguments.join('|'));
        // As a library whose own teardown at the exit never ends, such as one that waits there for a lock
        // that its thread holds.
        if (host.arguments.contains("--hang-at-exit"))
            std::atexit([] {
                // pause() returns after a handled signal, so the loop goes back to sleep.
                for (;;)
                    ::pause();
            });
        host.messenger.invoke(alertsChannel, {"unread", true},
                              [](auto result) { report(result.isSuccess() ? "served" : "unserved"); });
        // HostProcess::startWithProbe waits for this colour on the screen.
        host.window.setColor(Qt::green);
        host.window.installEventFilter(this);
        connect(&host.window, &QWindow::opacityChanged, this,
                [](qreal opacity) { report(QString("opacity %1").arg(opacity)); });
    }

    ~Probe() override { report("stopped"); }

    void setSystemDark(bool dark) override { report(dark ? "dark" : "light"); }

    void quit() override
    {
        report("quit");
        if (closesOnQuit_)
            window_.close();
    }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Close:
            // With one veto the count is 1 at the first close, which is refused, and 0 at the
            // second, which passes.
            if (vetoes_-- <= 0)
                return false;
            // ignore() tells Qt that the closing was refused, and returning true keeps the window
            // from handling the event itself.
            event->ignore();
            report("vetoed");
            return true;
        case QEvent::Drop:
            // value(0) gives an empty URL when the drop carries none, and the printed path is then
            // empty.
            report("dropped " + static_cast<QDropEvent*>(event)->mimeData()->urls().value(0).toLocalFile());
            [[fallthrough]];
        case QEvent::DragEnter:
        case QEvent::DragMove:
            // The enter and move events derive from QDropEvent, so one cast serves the three. No
            // drop would follow if these were not accepted.
            static_cast<QDropEvent*>(event)->acceptProposedAction();
            return true;
        default:
            return false;
        }
    }

    QWindow& window_;
    qsizetype vetoes_;
    bool closesOnQuit_;
};

} // namespace

// C linkage keeps the name unmangled, so it can be looked up in the loaded library. The caller
// owns the returned object, and "stopped" is printed when it is deleted.
extern "C" Q_DECL_EXPORT AppModule* jorvex_app_main(const Embedding& host)
{
    return new Probe(host);
}
