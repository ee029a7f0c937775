/*
 * Dispatches calls by their method name. Clipboard calls and the query for the drop folder are
 * answered before handle() returns, whereas a drag with a valid path is queued and answered from
 * the event loop. The dragging_ flag admits one drag at a time.
 */
#include "host/channels/clipboard/ClipboardChannel.h"

#include "host/channels/clipboard/FileDrag.h"
#include "host/channels/clipboard/ImageClipboard.h"

#include <QPointer>
#include <QTimer>

namespace jorvex::host {

void ClipboardChannel::handle(const MethodCall& call, Reply reply)
{
    if (call.method == "desktopDropDirectory")
        reply(MethodResult::success(desktopDropDirectory(mainWindow_, desktop_, call.arguments)));
    else if (call.method == "dragFile")
        dragFile(call.arguments, std::move(reply));
    else if (call.method == "read" || call.method == "write")
        reply(useClipboard(call));
    else
        reply(MethodResult::notImplemented());
}

MethodResult ClipboardChannel::useClipboard(const MethodCall& call) const
{
    // An error, so that the caller can tell a busy clipboard from one without a picture.
    if (desktop_.isClipboardBusy())
        return MethodResult::error("busy", "Clipboard busy");
    if (call.method == "read")
        return bytesOrNull(readClipboardImage(desktop_));
    return MethodResult::success(writeClipboardImage(call.arguments.toMap()));
}

void ClipboardChannel::dragFile(const QVariant& argument, Reply reply)
{
    const auto path = argumentAs<QString>(argument);
    if (!path)
        return reply(MethodResult::error("argument", "Expected a file path"));

    // A drag runs an event loop of its own, which must not run inside the caller: it could delete the caller.
    QTimer::singleShot(0, this, [this, path = *path, reply = std::move(reply)] {
        // The button may have been released before the event loop got here, and then there is
        // nothing left to drag.
        if (!desktop_.isLeftButtonDown())
            return reply(MethodResult::success());
        // The running drag's event loop can deliver another request. That one gets false and
        // leaves the flag to the first.
        if (std::exchange(dragging_, true))
            return reply(MethodResult::success(false));
        // The channel may be deleted while the drag runs; after that, neither its members nor the
        // reply may be touched.
        const QPointer alive(this);
        const bool dropped = dragFileOut(mainWindow_, path);
        if (!alive)
            return;
        dragging_ = false;
        reply(MethodResult::success(dropped));
    });
}

} // namespace jorvex::host
