#pragma once

#include "host/channels/Channel.h"
#include "host/platform/Desktop.h"

namespace jorvex::host {

/// The unread dot on the taskbar button, and the system's information sound.
class AlertsChannel : public Channel {
public:
    AlertsChannel(QWindow& mainWindow, Desktop& desktop);

    void handle(const MethodCall& call, Reply reply) override;

private:
    MethodResult setUnread(const QVariant& argument);

    QWindow& mainWindow_;
    Desktop& desktop_;
    bool unread_ = false;
};

} // namespace jorvex::host
