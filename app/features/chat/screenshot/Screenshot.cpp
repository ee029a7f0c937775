/*
 * Asks the host to capture a part of the desktop and opens the editor on a PNG. Both calls are
 * coroutines that hand back the picture's bytes, and the stored preference on hiding the window
 * goes along with each capture request.
 */
#include "features/chat/screenshot/Screenshot.h"

#include "channel/Names.h"
#include "core/platform/HostChannels.h"
#include "core/router/Router.h"
#include "core/utils/Preferences.h"

namespace jorvex {
namespace {

constexpr auto hideWindowKey = "desktop.capture.hideWindow";

} // namespace

bool WindowsCapture::hideWindow()
{
    return preferencesProvider().boolean(hideWindowKey).value_or(false);
}

void WindowsCapture::setHideWindow(bool hide)
{
    auto& preferences = preferencesProvider();
    // Read before the change, so that a failed commit can put the old value back and the setting
    // does not differ from what was saved.
    const bool before = hideWindow();
    preferences.setBoolean(hideWindowKey, hide);
    if (!preferences.commit()) {
        preferences.setBoolean(hideWindowKey, before);
        throw std::runtime_error("Could not save the window capture preference");
    }
}

Task<QByteArray> captureDesktopRegion()
{
    const QVariantMap options{{"hideWindow", WindowsCapture::hideWindow()}};
    const auto answer = co_await hostChannelsProvider().invoke(channel::captureChannel, "capture", options);
    if (!answer.isSuccess())
        throw CaptureError(answer.errorCode);
    co_return answer.value.toByteArray();
}

Task<QByteArray> editScreenshot(QByteArray png, ScreenshotForward forward)
{
    auto page = dialogPage("Jorvex.Screenshot/ScreenshotEditor",
                           {{"png", png}, {"forward", QVariant::fromValue(forward)}});
    page.dismissible = false;
    // An answer that holds no bytes becomes an empty array, so callers should check for that.
    co_return (co_await appRouterProvider().show(page)).toByteArray();
}

} // namespace jorvex
