#pragma once

#include "channel/Messenger.h"
#include "host/platform/Desktop.h"

#include <memory>
#include <vector>

namespace jorvex::host {

class Channel;

/// Serves the host's channels on a messenger for as long as it lives. Calls that are still pending when it
/// goes are never answered.
class NativeChannels {
public:
    /// The data folder holds the libraries that worker jobs load.
    NativeChannels(QWindow& mainWindow, channel::Messenger& messenger, const QString& dataFolder,
                   std::unique_ptr<Desktop> desktop = Desktop::create());
    ~NativeChannels();

    Desktop& desktop() const { return *desktop_; }

private:
    void serve(const QString& name, std::unique_ptr<Channel> channel);

    channel::Messenger& messenger_;
    std::unique_ptr<Desktop> desktop_;
    std::vector<std::pair<QString, std::unique_ptr<Channel>>> channels_;
};

} // namespace jorvex::host
