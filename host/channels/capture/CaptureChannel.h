#pragma once

#include "host/channels/Channel.h"
#include "host/platform/Desktop.h"

namespace jorvex::host {

/// Lets the user pick a region of the screen, one capture at a time, and pins screenshots to the desktop.
class CaptureChannel : public Channel {
public:
    CaptureChannel(QWindow& mainWindow, Desktop& desktop) : mainWindow_(mainWindow), desktop_(desktop) {}

    void handle(const MethodCall& call, Reply reply) override;

private:
    void capture(const QVariant& argument, Reply reply);
    void startPicker(bool hideWindow);
    void encode(const QImage& region);
    void answer(MethodResult result);
    bool pin(const QVariant& argument);

    QWindow& mainWindow_;
    Desktop& desktop_;
    /// The capture in progress, from its call until its PNG is ready.
    Reply pending_;
};

} // namespace jorvex::host
