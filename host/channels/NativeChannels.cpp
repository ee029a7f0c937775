/*
 * Creates the four channels over one shared Desktop, registers each with the messenger under its
 * name, and closes them again at the end.
 */
#include "host/channels/NativeChannels.h"

#include "channel/Names.h"
#include "host/channels/alerts/AlertsChannel.h"
#include "host/channels/capture/CaptureChannel.h"
#include "host/channels/clipboard/ClipboardChannel.h"
#include "host/channels/worker/WorkerChannel.h"

namespace jorvex::host {

NativeChannels::NativeChannels(QWindow& mainWindow, channel::Messenger& messenger, const QString& dataFolder,
                               std::unique_ptr<Desktop> desktop)
    : messenger_(messenger), desktop_(std::move(desktop))
{
    serve(channel::alertsChannel, std::make_unique<AlertsChannel>(mainWindow, *desktop_));
    serve(channel::captureChannel, std::make_unique<CaptureChannel>(mainWindow, *desktop_));
    serve(channel::clipboardChannel, std::make_unique<ClipboardChannel>(mainWindow, *desktop_));
    serve(channel::workerChannel, std::make_unique<WorkerChannel>(Jobs(dataFolder)));
}

NativeChannels::~NativeChannels()
{
    // The handlers hold plain pointers to the channels, so they are removed from the messenger
    // before the members are destroyed. The channels then go before the Desktop they refer to,
    // being declared after it.
    for (const auto& served : channels_)
        messenger_.setHandler(served.first, {});
}

void NativeChannels::serve(const QString& name, std::unique_ptr<Channel> channel)
{
    // The bound pointer stays valid when the unique_ptr moves into the list, since the channel
    // itself does not move.
    messenger_.setHandler(name, std::bind_front(&Channel::handle, channel.get()));
    channels_.emplace_back(name, std::move(channel));
}

} // namespace jorvex::host
