/*
 * Answers each call at once: it puts the unread dot on the main window's taskbar button or beeps.
 * The last unread state is kept so that the dot can be restored.
 */
#include "host/channels/alerts/AlertsChannel.h"

namespace jorvex::host {

AlertsChannel::AlertsChannel(QWindow& mainWindow, Desktop& desktop)
    : mainWindow_(mainWindow), desktop_(desktop)
{
    // A newly created taskbar button carries no dot, so it is set again if messages are unread.
    connect(&desktop, &Desktop::taskbarButtonCreated, this, [this] {
        if (unread_)
            desktop_.setUnreadOverlay(mainWindow_, true);
    });
}

void AlertsChannel::handle(const MethodCall& call, Reply reply)
{
    if (call.method == "unread") {
        reply(setUnread(call.arguments));
    } else if (call.method == "alert") {
        desktop_.beep();
        reply(MethodResult::success());
    } else {
        reply(MethodResult::notImplemented());
    }
}

MethodResult AlertsChannel::setUnread(const QVariant& argument)
{
    const auto unread = argumentAs<bool>(argument);
    // A number such as 1 is refused as well, and the state and the dot stay as they were.
    if (!unread)
        return MethodResult::error("argument", "Expected unread flag");
    unread_ = *unread;
    desktop_.setUnreadOverlay(mainWindow_, unread_);
    return MethodResult::success();
}

} // namespace jorvex::host
