#include "host/window/HostWindow.h"

#include "host/platform/Desktop.h"
#include "host/window/HostPlugins.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QTimer>

namespace jorvex::host {
namespace {

constexpr QRect initialGeometry(10, 10, 430, 620);
/// How long the application may take to end once the system asks: it tells the server of a meeting or a
/// call first, within a limit of its own.
constexpr int terminationGraceMs = 10'000;

channel::AppEntry loadAppEntry(const QString& dataFolder)
{
    QLibrary library(dataFolder + "/app.so");
    const auto entry = library.resolve(channel::appEntryName);
    if (!entry)
        qCritical().noquote() << "[Host]" << library.errorString();
    return reinterpret_cast<channel::AppEntry>(entry);
}

} // namespace

HostWindow::HostWindow()
{
    setTitle("Jorvex");
    setGeometry(initialGeometry);
}

bool HostWindow::start(const QString& dataFolder, const QStringList& arguments)
{
    const auto entry = loadAppEntry(dataFolder);
    if (!entry)
        return false;

    // The entry runs at once and may use either, so plug-ins and channels come first.
    registerHostPlugins();
    channels_ = std::make_unique<NativeChannels>(*this, messenger_, dataFolder);
    auto& desktop = channels_->desktop();
    setOpacity(0);
    module_.reset(entry({*this, messenger_, arguments, desktop.prefersDark().value_or(false)}));
    if (!module_)
        return false;
    terminations_ = std::make_unique<TerminationRequests>([this] {
        module_->quit();
        QTimer::singleShot(terminationGraceMs, this, [] { QCoreApplication::exit(EXIT_SUCCESS); });
    });

    create();
    applySystemTheme();
    connect(&desktop, &Desktop::themeChanged, this, &HostWindow::applySystemTheme);
    showWithFirstFrame();
    return handle() != nullptr;
}

bool HostWindow::event(QEvent* event)
{
    const bool handled = QQuickWindow::event(event);
    if (event->type() == QEvent::Close && event->isAccepted())
        emit closed();
    return handled;
}

void HostWindow::applySystemTheme()
{
    auto& desktop = channels_->desktop();
    if (const auto dark = desktop.prefersDark()) {
        desktop.setDarkTitleBar(*this, *dark);
        module_->setSystemDark(*dark);
    }
}

void HostWindow::showWithFirstFrame()
{
    // Qt Quick draws nothing for a hidden window, so it is put up transparent until a frame is there.
    connect(this, &QQuickWindow::frameSwapped, this, [this] { setOpacity(1); }, Qt::SingleShotConnection);
    setVisible(true);
}

} // namespace jorvex::host
