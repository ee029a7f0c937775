#pragma once

#include "channel/AppModule.h"
#include "host/channels/NativeChannels.h"
#include "host/platform/TerminationRequests.h"

#include <QQuickWindow>

#include <memory>

namespace jorvex::host {

/// The main window. It holds the application module and serves it the native channels.
class HostWindow : public QQuickWindow {
    Q_OBJECT

public:
    HostWindow();

    /// Runs the application module that lies in the folder, and tells whether it came up. The window
    /// appears with its first frame.
    bool start(const QString& dataFolder, const QStringList& arguments);

signals:
    /// The window was closed, and the application module did not keep it open.
    void closed();

protected:
    bool event(QEvent* event) override;

private:
    void applySystemTheme();
    void showWithFirstFrame();

    channel::Messenger messenger_;
    std::unique_ptr<NativeChannels> channels_;
    std::unique_ptr<channel::AppModule> module_;
    std::unique_ptr<TerminationRequests> terminations_;
};

} // namespace jorvex::host
