/*
 * Carries a capture from the call through the region picker and the PNG encoding on a detached
 * thread to its reply, which waits in pending_ meanwhile. Every way out of a started capture goes
 * through answer, which frees the channel for the next one. Pinning is separate: it answers at
 * once and can be used during a capture.
 */
#include "host/channels/capture/CaptureChannel.h"

#include "host/channels/DetachedWork.h"
#include "host/channels/capture/PinWindow.h"
#include "host/channels/capture/RegionPicker.h"
#include "host/imaging/Bitmaps.h"

namespace jorvex::host {
namespace {

constexpr qsizetype maxPngBytes = 128 * mebibyte;
constexpr char unavailable[] = "Screen capture unavailable";

} // namespace

void CaptureChannel::handle(const MethodCall& call, Reply reply)
{
    if (call.method == "capture")
        capture(call.arguments, std::move(reply));
    else if (call.method == "pin")
        reply(MethodResult::success(pin(call.arguments)));
    else
        reply(MethodResult::notImplemented());
}

void CaptureChannel::capture(const QVariant& argument, Reply reply)
{
    // A stored reply is also the mark that a capture is under way; the new call is refused and the
    // first goes on.
    if (pending_)
        return reply(MethodResult::error("busy", "Already selecting"));
    // Null stands for no options, and a missing hideWindow for false, but a value of another type
    // is an error in both places.
    const auto options = argument.isNull() ? QVariantMap() : argumentAs<QVariantMap>(argument);
    if (!options)
        return reply(MethodResult::error("argument", "Expected options"));
    const auto hideWindow = argumentAs<bool>(options->value("hideWindow", false));
    if (!hideWindow)
        return reply(MethodResult::error("argument", "Expected hideWindow"));

    // Stored before the picker starts, because each of the picker's outcomes ends in a call to
    // this reply.
    pending_ = std::move(reply);
    startPicker(*hideWindow);
}

void CaptureChannel::startPicker(bool hideWindow)
{
    auto* picker = new RegionPicker(mainWindow_, desktop_, this);
    connect(picker, &RegionPicker::picked, this, [this, picker](const QImage& region) {
        // The picker is still sending its signal here, so it may only be deleted later, from the
        // event loop.
        picker->deleteLater();
        encode(region);
    });
    connect(picker, &RegionPicker::cancelled, this, [this, picker] {
        picker->deleteLater();
        // Cancelling is a success with a null value, which the caller can tell from the error of a
        // failed capture.
        answer(MethodResult::success());
    });
    connect(picker, &RegionPicker::failed, this, [this, picker] {
        picker->deleteLater();
        answer(MethodResult::error("capture_failed", unavailable));
    });
    picker->start(hideWindow);
}

void CaptureChannel::encode(const QImage& region)
{
    const auto deliver = [this](const QByteArray& png) {
        answer(png.isEmpty() ? MethodResult::error("encode_failed", "PNG encoding failed")
                             : MethodResult::success(png));
    };
    // The region is captured by value, so the thread keeps its pixels alive. If no thread starts,
    // deliver is never called and the reply must be given here, or the channel would stay busy.
    if (!runDetached(*this, [region] { return encodeBitmap(region, "PNG", maxPngBytes); }, deliver))
        answer(MethodResult::error("encode_failed", unavailable));
}

void CaptureChannel::answer(MethodResult result)
{
    // Empties pending_ before calling the reply, so that a reply which asks for another capture at
    // once is not refused as busy. There must be a capture in progress, since calling an empty
    // function throws.
    std::exchange(pending_, {})(std::move(result));
}

bool CaptureChannel::pin(const QVariant& argument)
{
    const auto values = argumentAs<QVariantList>(argument).value_or(QVariantList());
    if (values.size() != 3)
        return false;
    const auto picture = bitmapArgument(values[0], values[1], values[2]);
    if (picture.isNull())
        return false;
    auto* window = new PinWindow(picture, *this);
    window->setVisible(true);
    return true;
}

} // namespace jorvex::host
