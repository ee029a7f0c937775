#pragma once

#include "host/channels/Channel.h"
#include "host/platform/Desktop.h"

namespace jorvex::host {

/// Exchanges pictures and files with other programs, through the clipboard and by dragging.
class ClipboardChannel : public Channel {
public:
    ClipboardChannel(QWindow& mainWindow, Desktop& desktop) : mainWindow_(mainWindow), desktop_(desktop) {}

    void handle(const MethodCall& call, Reply reply) override;

private:
    MethodResult useClipboard(const MethodCall& call) const;
    void dragFile(const QVariant& argument, Reply reply);

    QWindow& mainWindow_;
    Desktop& desktop_;
    bool dragging_ = false;
};

} // namespace jorvex::host
